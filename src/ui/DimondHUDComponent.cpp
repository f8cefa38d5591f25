/*
 * Builds the diamond pop-ups' root with its template item and manages their use. ShowDiamonHud
 * takes an item from the shared base and starts it, and Update hands finished ones back. Create
 * sets the template and the root, which the showing relies on.
 */
#include "ui/DimondHUDComponent.h"

#include "platform/engine/GameObject.h"
#include "ui/HudSetup.h"

namespace Zandrel {

namespace {

constexpr float DiamondFontSize = 64;

}  // namespace

DimondHUDComponent* DimondHUDComponent::Create(Transform& parent) {
    GameObject& root = HudSetup::MakeRoot(parent, "DiamondHud", SortingOrder);
    GameObject& item = HudSetup::MakeTemplate(root, "DiamondHudItem", DiamondFontSize, 0);
    auto* hud = root.AddComponent<DimondHUDComponent>();
    hud->m_HPBarItemTemplate = item.AddComponent<DiamondHudItem>();
    hud->m_HPBarInstanceRoot = root.GetComponent<UIRect>();
    return hud;
}

void DimondHUDComponent::ShowDiamonHud(Vector3 position) {
    if (DiamondHudItem* item = ShowItem()) {
        item->Init(m_HPBarInstanceRoot.Get(), position);
    }
}

void DimondHUDComponent::Update() {
    RecycleDone([](DiamondHudItem& item) { return item.AnimCompleted(); });
}

}  // namespace Zandrel
