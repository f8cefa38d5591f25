#pragma once

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/UILayoutBuilder.h"

namespace Zandrel {

class Engine;
class ResourceRoot;
class UICanvas;
class UIEventSystem;

// Attaches a form's logic to its new object; nullptr when it could not.
using UIFormLogicFactory = std::function<UIFormLogic*(GameObject& object)>;

// The framework's forms: each opened form gets an object named after its asset, under its
// group's object, under one root that survives scene changes. Opening is immediate; the
// success and failure events reach their handlers on a later frame, like every event.
// A closed form is kept, inactive, and the next opening of its asset reuses it.
//
// The root is the forms' canvas, and pointer events reach its elements. A new instance is built
// from its asset's layout (see assets/GameMain/UI/README.md) before its logic is attached; an
// asset without a layout file makes an empty form, and a layout that cannot be read fails the
// opening, naming the file, line and reason.
class UIManager {
public:
    explicit UIManager(Engine& engine);
    // Closes whatever is still open, telling the logic it is a shutdown.
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    template <typename T>
    static UIFormLogicFactory LogicOf() {
        return [](GameObject& object) -> UIFormLogic* { return object.AddComponent<T>(); };
    }

    // The logic made for every new instance of that asset; without one a form gets a plain
    // UIFormLogic.
    void RegisterFormLogic(std::string assetName, UIFormLogicFactory factory);
    // Where layouts and sprites are read from; without it forms have no layout.
    void SetResourceRoot(const ResourceRoot* resources);
    // For the "behaviour NAME" lines of layouts.
    void RegisterLayoutBehaviour(std::string name, UIBehaviourFactory factory);
    SpriteCache& Sprites() { return m_sprites; }
    // The canvas every form is drawn on; nullptr after an engine shutdown.
    UICanvas* Canvas() const;
    // nullptr after an engine shutdown.
    UIEventSystem* PointerEvents() const;

    // Groups of a higher depth lie above those of a lower one. False, and nothing added, for
    // an empty or taken name.
    bool AddUIGroup(std::string_view name, int depth);
    bool HasUIGroup(std::string_view name) const;

    // The new form's serial id (1, 2, 3, ...), or 0 when it could not open (the failure
    // event tells why). The form lies above the forms already open in its group; with
    // pauseCoveredUIForm those below stop getting OnUpdate until it closes.
    int OpenUIForm(std::string_view assetName, std::string_view groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, std::any userData = {});
    void CloseUIForm(int serialId, std::any userData = {});
    void CloseAllLoadedUIForms();

    bool HasUIForm(int serialId) const;
    // nullptr when no open form has that serial id.
    UIFormLogic* GetUIForm(int serialId) const;
    bool HasUIForm(std::string_view assetName) const;
    // The earliest opened of the open forms of that asset; nullptr when none is open.
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    // Opening is immediate, so no form is ever half loaded.
    bool IsLoadingUIForm(int serialId) const;
    // The open forms in the order they were opened.
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    // Instances alive, open or closed and kept for reuse.
    size_t InstanceCount() const;

private:
    struct Group {
        std::string Name;
        int Depth;
        ObjectRef<GameObject> Object;
        // Open forms, bottom first.
        std::vector<ObjectRef<UIFormLogic>> Forms;
    };

    Group* FindGroup(std::string_view name);
    UIFormLogic* TakeClosedInstance(std::string_view assetName) const;
    // nullptr, with the reason, when it could not be made.
    UIFormLogic* CreateInstance(std::string_view assetName, Group& group, std::string& error);
    // Builds the asset's layout under the object; false, with the reason, when there is a
    // layout and it cannot be read.
    bool BuildLayout(std::string_view assetName, GameObject& object, bool& hasLayout,
                     std::string& error);
    void FireFailure(std::string_view assetName, std::string_view groupName,
                     const std::string& message, std::any userData);
    void Close(UIFormLogic& form, bool isShutdown, std::any userData);
    // Brings covering, pausing and depths in line with the group's order.
    void Refresh(Group& group);

    Engine& m_engine;
    ObjectRef<GameObject> m_root;
    const ResourceRoot* m_resources = nullptr;
    SpriteCache m_sprites{nullptr};
    UILayoutBuilder m_layoutBuilder{m_engine, &m_sprites};
    std::map<std::string, UIFormLogicFactory, std::less<>> m_factories;
    // A deque, so a group stays put while hooks add others.
    std::deque<Group> m_groups;
    // Every instance made, open or closed, in creation order.
    std::vector<ObjectRef<UIFormLogic>> m_instances;
    int m_lastSerialId = 0;
};

}  // namespace Zandrel
