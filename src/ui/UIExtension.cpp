/*
 * Resolves form ids through the UI form table and passes the asset names found there to the form
 * manager, so callers never handle asset names. Ids without a row end in a null, empty or false
 * result, never an exception. Text goes through one lookup, LocalText, on which both SetLocalText
 * versions rest. The table has to be loaded before forms are registered or opened.
 */
#include "ui/UIExtension.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/GameEntry.h"
#include "data/DRUIForm.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextMesh.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/UIManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/FormBase.h"

namespace Zandrel {

namespace {

// A layer that forms are opened in; the one with the greater depth lies on top.
struct FormGroup {
    const char* Name;
    int Depth;
};

// Message boxes lie above every screen.
constexpr std::array FormGroups = {FormGroup{"Default", 0}, FormGroup{"Dialog", 1}};

// Null stands for a table that is not loaded as well as for an id without a row, so callers treat
// both alike.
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
    // Only single-instance forms are refused here; a row that allows several may open the same
    // asset again, each opening with its own serial id.
    if (!row->AllowMultiInstance && ui.HasUIForm(asset)) {
        Log::Warning("UI form '{0}' is already open and allows one instance only.",
                     static_cast<int>(id));
        return std::nullopt;
    }
    // Load priority of a form, as the framework ranks loads.
    constexpr int FormPriority = 50;
    int serialId = ui.OpenUIForm(asset, row->UIGroupName, FormPriority, row->PauseCoveredUIForm,
                                 std::move(userData));
    // The manager's 0 means that no form was opened, and it becomes an empty optional so that
    // callers cannot mistake it for an id.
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
    // The cast gives null for logic that is not a FormBase, and also when the manager returns no
    // form.
    return dynamic_cast<FormBase*>(GameEntry::UI().GetUIForm(row->UIFormAsset));
}

void UIExtension::AddFormGroups() {
    UIManager& ui = GameEntry::UI();
    for (const FormGroup& group : FormGroups) {
        // Checking first makes repeated calls harmless to groups that already exist.
        if (!ui.HasUIGroup(group.Name)) {
            ui.AddUIGroup(group.Name, group.Depth);
        }
    }
}

void UIExtension::RegisterFormLogic(UIFormId id, UIFormLogicFactory factory) {
    const DRUIForm* row = FindRow(id);
    if (row == nullptr) {
        Log::Warning("Can not load UI form '{0}' from data table.", static_cast<int>(id));
        return;
    }
    GameEntry::UI().RegisterFormLogic(AssetUtility::GetUIFormAsset(row->AssetName),
                                      std::move(factory));
}

std::string UIExtension::LocalText(std::string_view key, std::initializer_list<FormatArg> pars) {
    LocalizationManager& dictionary = GameEntry::Localization();
    std::optional<std::string> entry = dictionary.GetRawString(key);
    if (!entry) {
        // A label refreshed often would otherwise repeat the warning on each call; the key is
        // returned every time.
        if (dictionary.IsFirstMiss(key)) {
            Log::Warning("The dictionary has no entry for key '{0}'; the key is shown.", key);
        }
        return std::string(key);
    }
    // Without arguments the entry is returned untouched, so braces in it stay as written. With
    // them, an entry "Level {0}" and the argument 3 give "Level 3".
    return pars.size() == 0 ? *entry : FormatText(*entry, pars);
}

void UIExtension::SetLocalText(UIText* label, std::string_view key,
                               std::initializer_list<FormatArg> pars) {
    if (label != nullptr) {
        label->SetText(LocalText(key, pars));
    }
}

void UIExtension::SetLocalText(TextMesh* text, std::string_view key) {
    if (text != nullptr) {
        text->Text = LocalText(key);
    }
}

void UIExtension::SetImageSprite(std::string_view path, GameObject* target, bool nativeSize) {
    // A null target or one without an image ends the call before any sprite is loaded, and without
    // a message.
    UIImage* image = target ? target->GetComponent<UIImage>() : nullptr;
    if (image == nullptr) {
        return;
    }
    std::string error;
    std::shared_ptr<const Sprite> sprite = GameEntry::UI().Sprites().Get(path, error);
    if (!sprite) {
        Log::Warning("{0}", error);
        return;
    }
    // Assigned before SetNativeSize, which takes its size from the image's current sprite.
    image->Sprite = std::move(sprite);
    if (nativeSize) {
        image->SetNativeSize();
    }
}

void UIExtension::LoadAsset(std::string_view fullPath, const LoadAssetCb& cb) {
    std::string bytes;
    std::string error;
    // The read happens even when cb is empty, and the error text is dropped, so a caller learns of
    // a failure only by cb not being called.
    if (GameEntry::Resource().ReadText(fullPath, bytes, error) && cb) {
        cb(bytes);
    }
}

Routine UIExtension::FadeToAlpha(ObjectRef<OpacityGroup> group, float alpha, float duration,
                                 std::function<void()> then) {
    if (!group) {
        co_return;
    }
    const float start = group->Alpha;
    float time = 0;
    while (time < duration) {
        time += Engine::Current()->GetTime().DeltaTime;
        // Fetched again on each pass, since the group may have been destroyed during the wait.
        OpacityGroup* fading = group.Get();
        if (fading == nullptr) {
            co_return;
        }
        // The clamp keeps a long last frame from overshooting: 0.6 s into a 0.5 s fade still
        // counts as 1.
        fading->Alpha = start + (alpha - start) * std::clamp(time / duration, 0.0f, 1.0f);
        co_await WaitForEndOfFrame();
    }
    OpacityGroup* fading = group.Get();
    if (fading == nullptr) {
        co_return;
    }
    fading->Alpha = alpha;
    // Reached only with the group alive, so a fade cut short by its destruction never runs then.
    if (then) {
        then();
    }
}

}  // namespace Zandrel
