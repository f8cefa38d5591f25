#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class OpacityGroup;
class UIRect;
class UIText;

// A diamond pop-up: the diamond icon (inline text sprite 2) shown over a world point, flying in
// 1 s to the game data's DiamondsPos and staying half a second.
class DiamondHudItem : public Behaviour {
public:
    // The text sprite of the diamond icon.
    static constexpr int DiamondSprite = 2;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<DiamondHudItem>(); }
    void Awake() override;

    void Init(UIRect* root, Vector3 position);
    void Reset();
    void PlayAnim();

    bool AnimCompleted() const { return animCompleted; }
    UIText* Label() const { return text.Get(); }

private:
    ObjectRef<UIRect> m_CachedTransform;
    ObjectRef<UIRect> m_ParentTransform;
    ObjectRef<OpacityGroup> m_CachedCanvasGroup;
    bool animCompleted = false;
    ObjectRef<UIText> text;
};

}  // namespace Zandrel
