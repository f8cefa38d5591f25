#pragma once

#include <memory>

#include "platform/engine/ObjectRef.h"
#include "platform/framework/EntityLogic.h"

namespace Zandrel {

class Animator;
class EntityData;

// Base of the game's entities (player root, player, bubbles, effects): shows itself where its
// EntityData says, hangs under its owner when the data names one, and keeps the animator of
// its model.
class Entity : public EntityLogic {
public:
    // The animator found on the entity's object or its model when it was made; nullptr when
    // the model has none.
    Animator* GetAnimator() const { return m_Animator.Get(); }

protected:
    void Awake() override;
    // Finds the animator, building it from the animation description the model names when
    // the model has none yet; on a kept entity shown again, keeps the one found before.
    void OnInit(const std::shared_ptr<EntityUserData>& userData) override;
    // Takes the data, which must be an EntityData, and places the object at its Position with
    // its Rotation and scale one. Other data is logged and changes nothing. A DefaultEntityData
    // whose OwnerId names a shown game entity then attaches this one to it.
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;
    // With a DefaultEntityData the entity sits at its LocalPosition and LocalEuler under the
    // new parent; with other data it keeps its world placement.
    void OnAttachTo(EntityLogic* parentEntity, Transform* parentTransform,
                    const std::shared_ptr<EntityUserData>& userData) override;

    std::shared_ptr<EntityData> m_EntityData;
    ObjectRef<Animator> m_Animator;

private:
    void SeekAnimator();

    bool m_AnimatorSought = false;
};

}  // namespace Zandrel
