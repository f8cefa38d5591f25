#include "ui/UIExtension.h"

#include <array>
#include <string>

#include "core/GameEntry.h"
#include "data/DRUIForm.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIManager.h"
#include "ui/FormBase.h"

namespace Zandrel {

namespace {

struct FormGroup {
    const char* Name;
    int Depth;
};

// Message boxes lie above every screen.
constexpr std::array FormGroups = {FormGroup{"Default", 0}, FormGroup{"Dialog", 1}};

const DRUIForm* FindRow(UIFormId id) {
    const DataTable<DRUIForm>* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    return table ? table->GetDataRow(static_cast<int>(id)) : nullptr;
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(UIFormId id, std::any userData) {
    const DRUIForm* row = FindRow(id);
    if (row == nullptr) {
        Log::Warning("Can not load UI form '{0}' from data table.", static_cast<int>(id));
        return std::nullopt;
    }
    UIManager& ui = GameEntry::UI();
    const std::string& asset = row->UIFormAsset;
    if (!row->AllowMultiInstance && ui.HasUIForm(asset)) {
        Log::Warning("UI form '{0}' is already open and allows one instance only.",
                     static_cast<int>(id));
        return std::nullopt;
    }
    // Load priority of a form, as the framework ranks loads.
    constexpr int FormPriority = 50;
    int serialId = ui.OpenUIForm(asset, row->UIGroupName, FormPriority, row->PauseCoveredUIForm,
                                 std::move(userData));
    return serialId != 0 ? std::optional<int>(serialId) : std::nullopt;
}

void UIExtension::CloseUIForm(int serialId) {
    GameEntry::UI().CloseUIForm(serialId);
}

bool UIExtension::HasUIForm(UIFormId id) {
    const DRUIForm* row = FindRow(id);
    return row != nullptr && GameEntry::UI().HasUIForm(row->UIFormAsset);
}

FormBase* UIExtension::GetUIForm(UIFormId id) {
    const DRUIForm* row = FindRow(id);
    if (row == nullptr) {
        return nullptr;
    }
    return dynamic_cast<FormBase*>(GameEntry::UI().GetUIForm(row->UIFormAsset));
}

void UIExtension::AddFormGroups() {
    UIManager& ui = GameEntry::UI();
    for (const FormGroup& group : FormGroups) {
        if (!ui.HasUIGroup(group.Name)) {
            ui.AddUIGroup(group.Name, group.Depth);
        }
    }
}

}  // namespace Zandrel
