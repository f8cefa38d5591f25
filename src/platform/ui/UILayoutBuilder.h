#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/UILayout.h"

namespace Zandrel {

class Behaviour;
class Engine;
class GameObject;
class SpriteCache;
class Transform;

// Attaches a behaviour that a layout names ("behaviour NAME") to its element; nullptr when it
// could not.
using UIBehaviourFactory = std::function<Behaviour*(GameObject& object)>;

// Turns a layout document into objects: each element an object of its name with a UIRect (its
// position, rotation and scale on the Transform), and, as the layout says, an OpacityGroup, a
// UIImage (its sprite from the cache), a UIText, a UIRowLayout, a UIButton, a ScrollListView and
// the behaviours registered under the names it gives.
class UILayoutBuilder {
public:
    // Without sprites, images show their colour only.
    UILayoutBuilder(Engine& engine, SpriteCache* sprites) : m_engine(engine), m_sprites(sprites) {}

    void RegisterBehaviour(std::string name, UIBehaviourFactory factory);

    // Makes the document's elements as the last children of parent; their behaviours wake only
    // once the whole tree exists. A sprite that cannot be read, a behaviour nobody registered
    // and a page dot element that is not in the layout are logged as warnings naming the file
    // and line, and the rest is built.
    void Build(const UILayoutDocument& document, std::string_view fileName, Transform& parent);

private:
    GameObject* Make(const UIElementDesc& desc, Transform& parent, std::string_view fileName);
    void AddParts(const UIElementDesc& desc, GameObject& object, std::string_view fileName);
    void WireDots(const UIElementDesc& desc, GameObject& object, GameObject& root,
                  std::string_view fileName);

    Engine& m_engine;
    SpriteCache* m_sprites;
    std::map<std::string, UIBehaviourFactory, std::less<>> m_behaviours;
};

}  // namespace Zandrel
