/*
 * Opens, stacks, closes and reuses forms. Opening takes a closed instance of the asset or builds
 * one, puts it on top of its group's list, runs its hooks and fires an event; closing takes it off
 * the list and leaves the instance in m_instances for the next opening. After either, Refresh
 * walks the group from the top and tells the forms what changed for them. A nonzero serial id is
 * what marks a form as open. Hooks may call back into the manager, so state is set before they run
 * and rechecked afterwards.
 */
#include "platform/framework/UIManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/UIFormEvents.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

namespace {

// "Assets/GameMain/UI/UIForms/HomeForm.form" makes an object called "HomeForm".
std::string ObjectNameOf(std::string_view assetName) {
    return std::filesystem::path(assetName).stem().string();
}

// Sets a covered or paused flag and tells the form when it changed.
void SwitchState(UIFormLogic& form, bool& state, bool on, void (UIFormLogic::*enter)(),
                 void (UIFormLogic::*leave)()) {
    // The flag is set before the hook, so the form sees its new state inside it, and an unchanged
    // flag calls nothing.
    if (state != on) {
        state = on;
        (form.*(on ? enter : leave))();
    }
}

}  // namespace

UIManager::UIManager(Engine& engine) : m_engine(engine) {
    GameObject* root = engine.CreateGameObject("UI Form Instances");
    engine.DontDestroyOnLoad(root);
    root->AddComponent<UIRect>();
    UICanvas* canvas = root->AddComponent<UICanvas>();
    root->AddComponent<UIEventSystem>()->AddCanvas(canvas);
    m_root = root;
}

UIManager::~UIManager() {
    // Newest first, so forms go in the reverse of the order they were opened.
    std::vector<UIFormLogic*> open = GetAllLoadedUIForms();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        Close(**it, true, {});
    }
    // After an engine shutdown the root is gone, and so may be the engine.
    if (GameObject* root = m_root.Get()) {
        m_engine.Destroy(root);
    }
}

void UIManager::RegisterFormLogic(std::string assetName, UIFormLogicFactory factory) {
    // A later registration replaces the earlier one; instances already made keep the logic they
    // have.
    m_factories[std::move(assetName)] = std::move(factory);
}

void UIManager::SetResourceRoot(const ResourceRoot* resources) {
    m_resources = resources;
    // Assigned in place: the layout builder holds a pointer to m_sprites, which stays good because
    // the member itself does not move.
    m_sprites = SpriteCache(resources);
}

void UIManager::RegisterLayoutBehaviour(std::string name, UIBehaviourFactory factory) {
    m_layoutBuilder.RegisterBehaviour(std::move(name), std::move(factory));
}

UICanvas* UIManager::Canvas() const {
    return m_root ? m_root->GetComponent<UICanvas>() : nullptr;
}

UIEventSystem* UIManager::PointerEvents() const {
    return m_root ? m_root->GetComponent<UIEventSystem>() : nullptr;
}

bool UIManager::AddUIGroup(std::string_view name, int depth) {
    // With the root gone there is nothing to hang a group on, so that is refused as well.
    if (name.empty() || HasUIGroup(name) || !m_root) {
        return false;
    }
    GameObject* object = m_engine.CreateGameObject(std::string(name), m_root->transform());
    object->AddComponent<UIRect>()->Stretch();
    m_groups.push_back({std::string(name), depth, object, {}});
    return true;
}

bool UIManager::HasUIGroup(std::string_view name) const {
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [&](const Group& group) { return group.Name == name; });
}

int UIManager::OpenUIForm(std::string_view assetName, std::string_view groupName, int /*priority*/,
                          bool pauseCoveredUIForm, std::any userData) {
    // The load priority orders loads, and loads here are immediate.
    Group* group = FindGroup(groupName);
    // A group outlives its object in m_groups, so the object is checked too before anything is
    // placed under it.
    if (group == nullptr || !group->Object) {
        FireFailure(assetName, groupName, Format("UI group '{0}' is not exist.", groupName),
                    std::move(userData));
        return 0;
    }
    UIFormLogic* form = TakeClosedInstance(assetName);
    // Remembered because OnInit runs once per instance, while OnOpen runs on every opening.
    const bool isNewInstance = form == nullptr;
    std::string error;
    if (isNewInstance) {
        form = CreateInstance(assetName, *group, error);
    }
    if (form == nullptr) {
        FireFailure(assetName, groupName, error, std::move(userData));
        return 0;
    }
    // Taken only after every failure has been passed, so a failed opening uses up no number. The
    // local copy is for the event and the return value: OnOpen may close the form again, which
    // resets m_serialId.
    const int serialId = ++m_lastSerialId;
    form->m_serialId = serialId;
    form->m_groupName = group->Name;
    form->m_pauseCoveredUIForm = pauseCoveredUIForm;
    // A reused instance still hangs under the group it was last open in, which may be a different
    // one.
    form->transform()->SetParent(group->Object->transform(), false);
    form->gameObject()->SetActive(true);
    if (isNewInstance) {
        form->OnInit(userData);
    }
    // Listed before OnOpen, so a form opened from inside that hook lands above this one.
    group->Forms.push_back(form);
    form->OnOpen(userData);
    Refresh(*group);
    m_engine.Events().Fire(this, std::make_unique<OpenUIFormSuccessEventArgs>(
                                     serialId, std::string(assetName), group->Name,
                                     std::move(userData), ObjectRef<UIFormLogic>(form)));
    return serialId;
}

void UIManager::CloseUIForm(int serialId, std::any userData) {
    UIFormLogic* form = GetUIForm(serialId);
    if (form == nullptr) {
        Log::Warning("Can not find UI form '{0}'.", serialId);
        return;
    }
    Close(*form, false, std::move(userData));
}

void UIManager::CloseAllLoadedUIForms() {
    std::vector<UIFormLogic*> open = GetAllLoadedUIForms();
    std::vector<int> serialIds;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        serialIds.push_back((*it)->SerialId());
    }
    // By serial id: a closing form may close or open others.
    for (int serialId : serialIds) {
        // A form that an earlier hook has already closed is skipped without the warning
        // CloseUIForm would give. Forms opened by the hooks are not in the list and stay open.
        if (HasUIForm(serialId)) {
            CloseUIForm(serialId);
        }
    }
}

bool UIManager::HasUIForm(int serialId) const {
    return GetUIForm(serialId) != nullptr;
}

UIFormLogic* UIManager::GetUIForm(int serialId) const {
    // Closed instances carry serial id 0, so without this check asking for 0 would find one of
    // them.
    if (serialId <= 0) {
        return nullptr;
    }
    for (const ObjectRef<UIFormLogic>& instance : m_instances) {
        UIFormLogic* form = instance.Get();
        if (form != nullptr && form->SerialId() == serialId) {
            return form;
        }
    }
    return nullptr;
}

bool UIManager::HasUIForm(std::string_view assetName) const {
    return GetUIForm(assetName) != nullptr;
}

// The smallest serial id decides, not the place in m_instances, because reuse gives an old
// instance a new id. If X opens as 1 and Y as 2, and X closes and reopens as 3, Y is the earliest
// although X was created first.
UIFormLogic* UIManager::GetUIForm(std::string_view assetName) const {
    // The game asks every frame: one walk, no list.
    UIFormLogic* earliest = nullptr;
    for (const ObjectRef<UIFormLogic>& instance : m_instances) {
        UIFormLogic* form = instance.Get();
        if (form != nullptr && form->IsOpen() && form->UIFormAssetName() == assetName &&
            (earliest == nullptr || form->SerialId() < earliest->SerialId())) {
            earliest = form;
        }
    }
    return earliest;
}

bool UIManager::IsLoadingUIForm(int /*serialId*/) const {
    return false;
}

std::vector<UIFormLogic*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> open;
    for (const ObjectRef<UIFormLogic>& instance : m_instances) {
        UIFormLogic* form = instance.Get();
        if (form != nullptr && form->IsOpen()) {
            open.push_back(form);
        }
    }
    // m_instances is in creation order, which reuse makes different from opening order.
    std::sort(open.begin(), open.end(), [](const UIFormLogic* a, const UIFormLogic* b) {
        return a->SerialId() < b->SerialId();
    });
    return open;
}

size_t UIManager::InstanceCount() const {
    // References to destroyed instances stay in the list until CreateInstance next clears them, so
    // its size would count too many.
    return std::count_if(m_instances.begin(), m_instances.end(),
                         [](const ObjectRef<UIFormLogic>& instance) { return instance.Get(); });
}

UIManager::Group* UIManager::FindGroup(std::string_view name) {
    auto it = std::find_if(m_groups.begin(), m_groups.end(),
                           [&](const Group& group) { return group.Name == name; });
    // The pointer stays good across hooks: groups are only added, at the end of a deque, and never
    // removed.
    return it == m_groups.end() ? nullptr : &*it;
}

// Matches by asset alone, so a form last open in one group can be reused in another.
UIFormLogic* UIManager::TakeClosedInstance(std::string_view assetName) const {
    for (const ObjectRef<UIFormLogic>& instance : m_instances) {
        UIFormLogic* form = instance.Get();
        if (form != nullptr && !form->IsOpen() && form->UIFormAssetName() == assetName) {
            return form;
        }
    }
    return nullptr;
}

UIFormLogic* UIManager::CreateInstance(std::string_view assetName, Group& group,
                                       std::string& error) {
    GameObject* object =
        m_engine.CreateGameObject(ObjectNameOf(assetName), group.Object->transform());
    object->AddComponent<UIRect>()->Stretch();
    bool hasLayout = false;
    // The layout comes before the logic, so a factory already finds the form's elements in place.
    // On either failure below the object is destroyed and nothing is added to m_instances.
    if (!BuildLayout(assetName, *object, hasLayout, error)) {
        m_engine.Destroy(object);
        return nullptr;
    }
    auto factory = m_factories.find(assetName);
    UIFormLogic* form = factory != m_factories.end() && factory->second
                            ? factory->second(*object)
                            : object->AddComponent<UIFormLogic>();
    if (form == nullptr) {
        error = Format("Can not attach the logic of UI form '{0}'.", assetName);
        m_engine.Destroy(object);
        return nullptr;
    }
    // Lookups and reuse go by this name. The serial id is still 0, so the instance counts as
    // closed until OpenUIForm gives it one.
    form->m_assetName = assetName;
    form->m_hasLayout = hasLayout;
    std::erase_if(m_instances, [](const ObjectRef<UIFormLogic>& instance) { return !instance; });
    m_instances.push_back(form);
    return form;
}

bool UIManager::BuildLayout(std::string_view assetName, GameObject& object, bool& hasLayout,
                            std::string& error) {
    // No layout to read is a success that leaves hasLayout as it was; only a layout that exists
    // and cannot be read or parsed gives false.
    if (m_resources == nullptr || !m_resources->Exists(assetName)) {
        return true;
    }
    std::string text;
    if (!m_resources->ReadText(assetName, text, error)) {
        return false;
    }
    std::optional<UILayoutDocument> layout = UILayout::Read(text, assetName, error);
    if (!layout) {
        return false;
    }
    m_layoutBuilder.Build(*layout, assetName, *object.transform());
    hasLayout = true;
    return true;
}

void UIManager::FireFailure(std::string_view assetName, std::string_view groupName,
                            const std::string& message, std::any userData) {
    Log::Warning("Open UI form '{0}' failure with error message '{1}'.", assetName, message);
    m_engine.Events().Fire(
        this, std::make_unique<OpenUIFormFailureEventArgs>(
                  std::string(assetName), std::string(groupName), message, std::move(userData)));
}

void UIManager::Close(UIFormLogic& form, bool isShutdown, std::any userData) {
    // Copied first: the id is reset below, and OnClose may reopen the form in another group or
    // destroy it, while the refresh and the event need the old values.
    const int serialId = form.m_serialId;
    const std::string assetName = form.m_assetName;
    const std::string groupName = form.m_groupName;
    Group* group = FindGroup(groupName);
    if (group != nullptr) {
        std::erase_if(group->Forms,
                      [&](const ObjectRef<UIFormLogic>& open) { return open.Get() == &form; });
    }
    // Closed before the hook, so the hook may open the same asset again and get this form.
    form.m_serialId = 0;
    // Reset without OnResume or OnReveal: the form is closing, and its next opening must start
    // with neither flag set.
    form.m_paused = false;
    form.m_covered = false;
    ObjectRef<UIFormLogic> closing = &form;
    form.OnClose(isShutdown, userData);
    // If the hook reopened this form it has a new serial id and must stay active; if it destroyed
    // the form, the reference is null.
    if (closing && !closing->IsOpen()) {
        closing->gameObject()->SetActive(false);
    }
    // On shutdown the remaining forms are closed as well, so none is told it was revealed or
    // resumed, and no event is fired.
    if (isShutdown) {
        return;
    }
    if (group != nullptr) {
        // The form is already off the list, so those it covered or paused are now told.
        Refresh(*group);
    }
    m_engine.Events().Fire(this, std::make_unique<CloseUIFormCompleteEventArgs>(
                                     serialId, assetName, groupName, std::move(userData)));
}

void UIManager::Refresh(Group& group) {
    std::erase_if(group.Forms, [](const ObjectRef<UIFormLogic>& form) { return !form; });
    // A copy: the hooks may open and close forms of this group.
    const std::vector<ObjectRef<UIFormLogic>> forms = group.Forms;
    bool pause = false;
    bool cover = false;
    // From the top down, since a form's state depends on those above it. With A, B, C from the
    // bottom and B pausing what it covers: C is neither covered nor paused, B is covered but runs
    // on, and A is covered and paused.
    for (size_t i = forms.size(); i-- > 0;) {
        UIFormLogic* form = forms[i].Get();
        // A hook called earlier in this walk may have closed or destroyed the form.
        if (form == nullptr || !form->IsOpen()) {
            continue;
        }
        // Covered before paused, resumed before revealed.
        if (pause) {
            SwitchState(*form, form->m_covered, true, &UIFormLogic::OnCover,
                        &UIFormLogic::OnReveal);
            SwitchState(*form, form->m_paused, true, &UIFormLogic::OnPause, &UIFormLogic::OnResume);
        } else {
            SwitchState(*form, form->m_paused, false, &UIFormLogic::OnPause,
                        &UIFormLogic::OnResume);
            SwitchState(*form, form->m_covered, cover, &UIFormLogic::OnCover,
                        &UIFormLogic::OnReveal);
        }
        const int depthInGroup = static_cast<int>(i);
        // The depth in the group starts at -1 and i is at least 0, so the first placement always
        // calls the hook; later calls need a real change.
        if (form->m_groupDepth != group.Depth || form->m_depthInGroup != depthInGroup) {
            form->m_groupDepth = group.Depth;
            form->m_depthInGroup = depthInGroup;
            form->OnDepthChanged(group.Depth, depthInGroup);
        }
        // Noted after the form's own turn, so a form never pauses or covers itself.
        pause = pause || form->m_pauseCoveredUIForm;
        cover = true;
    }
}

}  // namespace Zandrel
