#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Zandrel {

class Transform;

// Base of whatever data is handed to an entity when it is shown; entities cast it to theirs.
class EntityUserData {
public:
    virtual ~EntityUserData() = default;
};

// The behaviour that carries an entity's logic. The EntityManager attaches it to the entity's
// object and calls the hooks: OnInit once when the entity is made, OnShow when it is shown,
// OnUpdate every frame while it is shown and active, OnAttachTo when the manager has hung it
// under another entity, OnHide when it is hidden (isShutdown when the manager itself goes
// away).
class EntityLogic : public Behaviour {
public:
    // The id the entity was shown with.
    int Id() const { return m_id; }
    const std::string& EntityAssetName() const { return m_assetName; }
    const std::string& EntityGroupName() const { return m_groupName; }

    // Entities use OnUpdate; this feeds it the engine's frame times.
    void Update() final;

protected:
    virtual void OnInit(const std::shared_ptr<EntityUserData>& userData);
    virtual void OnShow(const std::shared_ptr<EntityUserData>& userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // parentTransform: the part of parentEntity it now hangs under.
    virtual void OnAttachTo(EntityLogic* parentEntity, Transform* parentTransform);
    virtual void OnHide(bool isShutdown);

private:
    friend class EntityManager;

    int m_id = 0;
    std::string m_assetName;
    std::string m_groupName;
};

}  // namespace Zandrel
