#include "ui/HUDComponent.h"

#include "platform/engine/GameObject.h"
#include "ui/HudSetup.h"

namespace Zandrel {

namespace {

// Canvas units: big enough to read at a glance over the running player, and far enough right
// of the player's right-hand anchor to rise beside the growth widget.
constexpr float CountFontSize = 56;
constexpr float CountOffsetX = 80;

}  // namespace

HUDComponent* HUDComponent::Create(Transform& parent) {
    GameObject& root = HudSetup::MakeRoot(parent, "HUD", SortingOrder);
    GameObject& item = HudSetup::MakeTemplate(root, "BagHudItem", CountFontSize, CountOffsetX);
    auto* hud = root.AddComponent<HUDComponent>();
    hud->m_HPBarItemTemplate = item.AddComponent<BagHudItem>();
    hud->m_HPBarInstanceRoot = root.GetComponent<UIRect>();
    return hud;
}

void HUDComponent::ShowBagHud(Transform* anchor, int count) {
    if (BagHudItem* item = ShowItem()) {
        item->Init(m_HPBarInstanceRoot.Get(), anchor, count);
    }
}

void HUDComponent::Update() {
    RecycleDone([](BagHudItem& item) { return !item.Refresh(); });
}

}  // namespace Zandrel
