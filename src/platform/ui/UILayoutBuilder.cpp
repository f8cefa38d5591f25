/*
 * Turns a parsed layout into live objects in three passes over its top elements: make every tree,
 * resolve the page dot names, then switch the tops on. Make recurses through the description and
 * has AddParts put the components on each object. WireDots walks the same tree again, pairing
 * descriptions with objects by child index. Behaviours have to be registered before Build, as
 * their names are looked up while the parts are added.
 */
#include "platform/ui/UILayoutBuilder.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/Log.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIRowLayout.h"

namespace Zandrel {

// A second factory under the same name replaces the first, for elements built from then on.
void UILayoutBuilder::RegisterBehaviour(std::string name, UIBehaviourFactory factory) {
    m_behaviours[std::move(name)] = std::move(factory);
}

void UILayoutBuilder::Build(const UILayoutDocument& document, std::string_view fileName,
                            Transform& parent) {
    // made[i] belongs to document.Elements[i]; both later loops rely on that pairing.
    std::vector<GameObject*> made;
    for (const UIElementDesc& desc : document.Elements) {
        made.push_back(Make(desc, parent, fileName));
    }
    // Wired only when every tree is made, since a scroll view may name an element that comes after
    // it or sits in another top tree. It also comes before the tops are switched on, so a view has
    // its dots when it wakes.
    for (size_t i = 0; i < made.size(); ++i) {
        WireDots(document.Elements[i], *made[i], *parent.gameObject(), fileName);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        made[i]->SetActive(document.Elements[i].Active);
    }
}

GameObject* UILayoutBuilder::Make(const UIElementDesc& desc, Transform& parent,
                                  std::string_view fileName) {
    GameObject* object = m_engine.CreateGameObject(desc.Name, &parent);
    // Inactive while it is built, so nothing wakes half made; Build turns the tops on.
    object->SetActive(false);
    Transform* transform = object->transform();
    transform->SetLocalPosition({desc.Position.x, desc.Position.y, 0});
    transform->SetLocalRotation(Quaternion::Euler(0, 0, desc.Rotation));
    transform->SetLocalScale({desc.Scale.x, desc.Scale.y, 1});
    AddParts(desc, *object, fileName);
    // Children are made in document order, which WireDots counts on. Their own Active flags are
    // set while this object is still off, so the flags take effect when Build turns on the top.
    for (const UIElementDesc& child : desc.Children) {
        GameObject* made = Make(child, *transform, fileName);
        made->SetActive(child.Active);
    }
    return object;
}

// The object has no children from the layout yet, because Make creates them after this call.
void UILayoutBuilder::AddParts(const UIElementDesc& desc, GameObject& object,
                               std::string_view fileName) {
    auto* rect = object.AddComponent<UIRect>();
    rect->AnchorMin = desc.AnchorMin;
    rect->AnchorMax = desc.AnchorMax;
    rect->Pivot = desc.Pivot;
    rect->SizeDelta = desc.Size;
    rect->ClipChildren = desc.Clip;
    if (const auto& group = desc.Group) {
        auto* opacity = object.AddComponent<OpacityGroup>();
        opacity->Alpha = group->Alpha;
        opacity->BlocksRaycasts = group->BlocksRaycasts;
    }
    if (const auto& image = desc.Image) {
        auto* made = object.AddComponent<UIImage>();
        made->Color = image->Color;
        made->Fill = image->Fill;
        made->FillAmount = image->FillAmount;
        made->Origin = image->Origin;
        made->Clockwise = image->Clockwise;
        made->PreserveAspect = image->PreserveAspect;
        made->RaycastTarget = image->RaycastTarget;
        // An image that names no sprite is left without one, and that is not worth a warning.
        if (!image->Sprite.empty()) {
            // This first text is the reason logged when there is no cache at all.
            std::string error = "no sprites to read from";
            made->Sprite = m_sprites ? m_sprites->Get(image->Sprite, error) : nullptr;
            if (!made->Sprite) {
                Log::Warning("{0}:{1}: {2}", fileName, image->SpriteLine, error);
            }
        }
    }
    if (const auto& text = desc.Text) {
        auto* made = object.AddComponent<UIText>();
        made->FontSize = text->FontSize;
        made->Color = text->Color;
        made->Horizontal = text->Horizontal;
        made->Vertical = text->Vertical;
        made->Wrap = text->Wrap;
        made->RaycastTarget = text->RaycastTarget;
        // Set through SetText rather than as a field, so that the tags are parsed too.
        made->SetText(text->Value);
    }
    if (desc.RowSpacing) {
        object.AddComponent<UIRowLayout>()->Spacing = *desc.RowSpacing;
    }
    if (desc.Button) {
        object.AddComponent<UIButton>();
    }
    if (const auto& scroll = desc.Scroll) {
        auto* view = object.AddComponent<ScrollListView>();
        view->Direction = scroll->Direction;
        view->Spacing = scroll->Spacing;
        view->PageMode = scroll->PageMode;
        view->PageScrollDistance = scroll->PageScrollDistance;
    }
    // These come after the built-in parts, so a factory finds the element's rectangle, image, text
    // and scroll view already on the object.
    for (const UIBehaviourDesc& behaviour : desc.Behaviours) {
        auto factory = m_behaviours.find(behaviour.Name);
        if (factory == m_behaviours.end()) {
            Log::Warning("{0}:{1}: no behaviour is registered as '{2}'", fileName, behaviour.Line,
                         behaviour.Name);
        } else if (factory->second(object) == nullptr) {
            Log::Warning("{0}:{1}: behaviour '{2}' could not be attached", fileName, behaviour.Line,
                         behaviour.Name);
        }
    }
}

void UILayoutBuilder::WireDots(const UIElementDesc& desc, GameObject& object, GameObject& root,
                               std::string_view fileName) {
    if (const auto& scroll = desc.Scroll) {
        // AddParts gave this object its view from the same description, so the result is used
        // unchecked.
        auto* view = object.GetComponent<ScrollListView>();
        auto find = [&](const std::string& name) -> GameObject* {
            if (name.empty()) {
                return nullptr;
            }
            // The search starts at the parent given to Build, not at the scroll view, so the dots
            // may lie outside the view's own tree.
            GameObject* found = FindChildByChild(&root, name);
            if (found == nullptr) {
                Log::Warning("{0}:{1}: the layout has no element '{2}' for the page dots", fileName,
                             scroll->Line, name);
            }
            return found;
        };
        view->DotParent = find(scroll->DotParent);
        view->DotInstance = find(scroll->DotInstance);
    }
    const Transform* transform = object.transform();
    // Child i of the description has to be child i of the object. A behaviour factory that added
    // child objects of its own would shift the pairing, as it runs before the layout's children
    // are made.
    for (size_t i = 0; i < desc.Children.size(); ++i) {
        WireDots(desc.Children[i], *transform->GetChild(i)->gameObject(), root, fileName);
    }
}

}  // namespace Zandrel
