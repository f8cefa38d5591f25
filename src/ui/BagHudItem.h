#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class GameObject;
class OpacityGroup;
class Transform;
class UIRect;
class UIText;

// A count pop-up: the signed number (+3, -2) on its first child's label, following a world
// anchor on screen while it jumps up, grows and fades over 1.2 s.
class BagHudItem : public Behaviour {
public:
    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<BagHudItem>(); }
    void Awake() override;

    // Shows count over the anchor. A negative count is shown only when the config says so;
    // otherwise the pop-up is done at once.
    void Init(UIRect* root, Transform* anchor, int count);
    // Places the pop-up over its anchor; false once its animation ended or while there is no
    // main camera, which makes it go.
    bool Refresh();
    void Reset();
    void PlayAnim();

    bool AnimCompleted() const { return animCompleted; }
    UIText* Label() const { return text.Get(); }

private:
    ObjectRef<UIRect> m_CachedTransform;
    ObjectRef<UIRect> m_ParentTransform;
    ObjectRef<OpacityGroup> m_CachedCanvasGroup;
    ObjectRef<GameObject> m_worldTransform;
    int count = 0;
    bool animCompleted = false;
    ObjectRef<UIText> text;
};

}  // namespace Zandrel
