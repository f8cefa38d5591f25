/*
 * Runs a pooled-style pop-up in which two movements stay apart: Refresh moves the pop-up itself to
 * its anchor's place on screen, while PlayAnim moves, scales and fades only the label inside it.
 * They meet in animCompleted, which the end of the animation sets and which makes Refresh return
 * false. Init does not clear that flag, so a used pop-up needs Reset before it is shown again.
 */
#include "ui/BagHudItem.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/MainCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "ui/WorldToUI.h"

namespace Zandrel {

void BagHudItem::Awake() {
    m_CachedTransform = gameObject()->GetComponent<UIRect>();
    m_CachedCanvasGroup = gameObject()->GetComponent<OpacityGroup>();
    if (transform()->ChildCount() > 0) {
        text = transform()->GetChild(0)->gameObject()->GetComponent<UIText>();
    }
    if (!m_CachedTransform || !m_CachedCanvasGroup) {
        Log::Error("A count pop-up needs a UI rectangle and an opacity group.");
    }
}

void BagHudItem::Init(UIRect* root, Transform* anchor, int count) {
    m_ParentTransform = root;
    m_worldTransform = anchor ? anchor->gameObject() : nullptr;
    this->count = count;
    gameObject()->SetActive(true);
    UIText* label = text.Get();
    if (label != nullptr) {
        label->gameObject()->SetActive(true);
    }
    Debug::Log(Format("COUNT:::{0}", count));
    if (count >= 0 || GameEntry::Config().GetBool(ConfigKeys::HUDSubVisiable)) {
        // Placed before the animation starts, so the pop-up does not first appear where it last
        // stood.
        Refresh();
        PlayAnim();
        return;
    }
    if (label != nullptr) {
        label->gameObject()->SetActive(false);
    }
    // With no animation to wait for, the flag is set here, and the next Refresh returns false.
    animCompleted = true;
}

bool BagHudItem::Refresh() {
    if (animCompleted) {
        return false;
    }
    UIRect* root = m_ParentTransform.Get();
    GameObject* anchor = m_worldTransform.Get();
    if (root == nullptr || anchor == nullptr) {
        return false;
    }
    std::optional<MainCamera> camera = MainCamera::Find(gameObject()->GetEngine());
    if (!camera) {
        return false;
    }
    // A point behind the camera leaves the pop-up where it was.
    if (std::optional<Vector2> local = WorldToUI(*root, *camera, anchor->transform()->Position())) {
        transform()->SetLocalPosition({local->x, local->y, 0});
    }
    return true;
}

// The jump leaves the label at y = 100, so only y is put back. Scale is already one at the end of
// a full animation, and PlayAnim restores the colour.
void BagHudItem::Reset() {
    if (UIText* label = text.Get()) {
        Vector3 at = label->transform()->LocalPosition();
        label->transform()->SetLocalPosition({at.x, 0, at.z});
    }
    animCompleted = false;
    gameObject()->SetActive(false);
}

void BagHudItem::PlayAnim() {
    UIText* label = text.Get();
    if (label == nullptr) {
        // Without a label no sequence would ever set the flag, and the pop-up would never end.
        animCompleted = true;
        return;
    }
    // A negative number brings its own minus sign, so only the others get a prefix: 3 becomes
    // "+3", 0 becomes "+0" and -2 stays "-2".
    label->SetText(Format("{0}{1}", count < 0 ? "" : "+", count));
    // Also undoes the fade of an earlier showing, which left alpha at 0.
    label->Color = Color::White();
    Transform* moving = label->transform();
    const Vector3 at = moving->LocalPosition();
    // The callbacks below run later, so they hold references and check them for null instead of
    // keeping raw pointers.
    ObjectRef<UIText> fading = label;
    ObjectRef<BagHudItem> self = this;
    // The dip runs from 0 to 0.2 s and the rise from 0.2 to 0.7 s, with the growth joined to the
    // rise. The interval stretches the sequence to 1.2 s, the time at which the fade and the
    // shrink, both inserted at 0.7 s, end as well.
    std::shared_ptr<Sequence> jump = Tweens::CreateSequence();
    jump->Append(Tweens::LocalMove(moving, {at.x, -10, at.z}, 0.2f));
    jump->Append(Tweens::LocalMove(moving, {at.x, 100, at.z}, 0.5f));
    TweenPtr grow = Tweens::Scale(moving, {1.5f, 1.5f, 1.5f}, 0.5f);
    grow->SetEase(Ease::InOutBack);
    jump->Join(grow);
    jump->AppendInterval(0.5f);
    jump->Insert(0.7f, Tweens::Fade([fading] { return fading ? fading->Color.a : 0.0f; },
                                    [fading](float alpha) {
                                        if (UIText* shown = fading.Get()) {
                                            shown->Color.a = alpha;
                                        }
                                    },
                                    0, 0.5f));
    jump->Insert(0.7f, Tweens::Scale(moving, Vector3::One(), 0.5f));
    jump->OnComplete([self] {
        if (BagHudItem* item = self.Get()) {
            item->animCompleted = true;
        }
    });
}

}  // namespace Zandrel
