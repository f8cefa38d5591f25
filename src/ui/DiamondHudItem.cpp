/*
 * Runs one diamond pop-up from showing to reuse. Init activates the item, starts the label's
 * flight and places the item over the world point; the end of the flight sets a flag that the
 * owner polls through AnimCompleted. Reset clears that flag and hides the item, ready for the next
 * Init.
 */
#include "ui/DiamondHudItem.h"

#include "core/GameEntry.h"
#include "flow/GameDataNodeComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "ui/WorldToUI.h"

namespace Zandrel {

void DiamondHudItem::Awake() {
    m_CachedTransform = gameObject()->GetComponent<UIRect>();
    m_CachedCanvasGroup = gameObject()->GetComponent<OpacityGroup>();
    if (transform()->ChildCount() > 0) {
        text = transform()->GetChild(0)->gameObject()->GetComponent<UIText>();
    }
    if (!m_CachedTransform || !m_CachedCanvasGroup) {
        Log::Error("A diamond pop-up needs a UI rectangle and an opacity group.");
    }
}

void DiamondHudItem::Init(UIRect* root, Vector3 position) {
    m_ParentTransform = root;
    gameObject()->SetActive(true);
    if (UIText* label = text.Get()) {
        label->gameObject()->SetActive(true);
        // The flight moves the label and not the item, so a reused item has to bring its label
        // back to the start.
        label->transform()->SetLocalPosition(Vector3::Zero());
    }
    PlayAnim();
    if (root == nullptr) {
        return;
    }
    if (std::optional<Vector2> local = WorldToUI(*root, position)) {
        transform()->SetLocalPosition({local->x, local->y, 0});
    }
}

void DiamondHudItem::Reset() {
    // Left set, the flag would make a reused item count as finished while its new flight is still
    // running.
    animCompleted = false;
    gameObject()->SetActive(false);
}

void DiamondHudItem::PlayAnim() {
    UIText* label = text.Get();
    // Without a label there is nothing to fly, so the item counts as done at once and does not
    // stay in use forever.
    if (label == nullptr) {
        animCompleted = true;
        return;
    }
    label->SetText(Format("<sprite={0}>", DiamondSprite));
    // The sequence may outlast the item, so the callback holds a reference it can test instead of
    // a bare pointer.
    ObjectRef<DiamondHudItem> self = this;
    std::shared_ptr<Sequence> fly = Tweens::CreateSequence();
    fly->Append(Tweens::Move(label->transform(), GameEntry::GameData().DiamondsPos, 1));
    fly->AppendInterval(0.5f);
    fly->OnComplete([self] {
        if (DiamondHudItem* item = self.Get()) {
            item->animCompleted = true;
        }
    });
}

}  // namespace Zandrel
