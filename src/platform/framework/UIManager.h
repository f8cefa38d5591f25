#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/UIFormLogic.h"

namespace Zandrel {

class Engine;

// Attaches a form's logic to its new object; nullptr when it could not.
using UIFormLogicFactory = std::function<UIFormLogic*(GameObject& object)>;

// The framework's forms: each opened form gets an object named after its asset, under its
// group's object, under one root that survives scene changes. Opening is immediate; the
// success and failure events reach their handlers on a later frame, like every event.
// A closed form is kept, inactive, and the next opening of its asset reuses it.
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
    UIFormLogic* CreateInstance(std::string_view assetName, Group& group);
    void FireFailure(std::string_view assetName, std::string_view groupName,
                     const std::string& message, std::any userData);
    void Close(UIFormLogic& form, bool isShutdown, std::any userData);
    // Brings covering, pausing and depths in line with the group's order.
    void Refresh(Group& group);

    Engine& m_engine;
    ObjectRef<GameObject> m_root;
    std::map<std::string, UIFormLogicFactory, std::less<>> m_factories;
    // A deque, so a group stays put while hooks add others.
    std::deque<Group> m_groups;
    // Every instance made, open or closed, in creation order.
    std::vector<ObjectRef<UIFormLogic>> m_instances;
    int m_lastSerialId = 0;
};

}  // namespace Zandrel
