/*
 * Builds the scene objects that HUD pop-ups need: a full-screen root with its own canvas, and a
 * hidden template below it. MakeRoot comes first, since MakeTemplate hangs its object under the
 * root it is given. Both return objects that the engine made and parented.
 */
#include "ui/HudSetup.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace Zandrel::HudSetup {

GameObject& MakeRoot(Transform& parent, std::string_view name, int sortingOrder) {
    Engine& engine = parent.gameObject()->GetEngine();
    GameObject* root = engine.CreateGameObject(std::string(name), &parent);
    root->AddComponent<UIRect>()->Stretch();
    UICanvas* canvas = root->AddComponent<UICanvas>();
    canvas->OverrideSorting = true;
    canvas->SortingOrder = sortingOrder;
    // The layer covers the whole screen, so without this it could take touches meant for what lies
    // below.
    root->AddComponent<OpacityGroup>()->BlocksRaycasts = false;
    return *root;
}

GameObject& MakeTemplate(GameObject& root, std::string_view name, float fontSize, float labelX) {
    // A pop-up's box: wide enough for "+15" at its size.
    constexpr float Width = 240;
    Engine& engine = root.GetEngine();
    GameObject* item = engine.CreateGameObject(std::string(name), root.transform());
    // The height follows the font: size 40 gives a box 240 wide and 60 high.
    item->AddComponent<UIRect>()->SizeDelta = {Width, fontSize * 1.5f};
    item->AddComponent<OpacityGroup>()->BlocksRaycasts = false;
    GameObject* label = engine.CreateGameObject("text", item->transform());
    label->AddComponent<UIRect>()->SizeDelta = {Width, fontSize * 1.5f};
    label->transform()->SetLocalPosition({labelX, 0, 0});
    UIText* text = label->AddComponent<UIText>();
    text->FontSize = fontSize;
    text->Wrap = false;
    // Read once as a count: the copies keep the room a shown count's text needs.
    text->SetText("+0");
    // The template is only a source for copies and must not show itself.
    item->SetActive(false);
    return *item;
}

}  // namespace Zandrel::HudSetup
