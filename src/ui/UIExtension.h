#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/framework/Format.h"
#include "platform/framework/UIManager.h"
#include "ui/UIFormId.h"

namespace Zandrel {

class FormBase;
class GameObject;
class OpacityGroup;
class TextMesh;
class UIText;

// Called with the bytes of an asset that loaded.
using LoadAssetCb = std::function<void(const std::string& asset)>;

// How the game opens, closes and finds its forms (by UIFormId, through the UI form table and
// the hub's form manager), sets the texts a player reads, loads sprites and fades opacities.
class UIExtension {
public:
    // The serial id of the opened form; none when the table has no row for the id, when the
    // row allows one instance and one is already open, or when the form manager refused.
    static std::optional<int> OpenUIForm(UIFormId id, std::any userData = {});
    static void CloseUIForm(int serialId);
    // Whether a form of the id's asset is open; false when the table has no row for the id.
    static bool HasUIForm(UIFormId id);
    // The earliest opened form of the id's asset; nullptr when none is open, its logic is not
    // a FormBase or there is no row.
    static FormBase* GetUIForm(UIFormId id);

    // Adds the form groups the UI form table opens forms in; those already there are kept.
    static void AddFormGroups();
    // Makes T the logic of every new instance of the id's form. Needs the UI form table; an id
    // without a row is logged and skipped.
    template <typename T>
    static void RegisterFormLogic(UIFormId id) {
        RegisterFormLogic(id, UIManager::LogicOf<T>());
    }
    static void RegisterFormLogic(UIFormId id, UIFormLogicFactory factory);

    // The dictionary's text for key, formatted with pars ("{0}", "{1}", ...); a key without an
    // entry is shown as it is, unformatted, and logged the first time it is missed.
    static void SetLocalText(UIText* label, std::string_view key,
                             std::initializer_list<FormatArg> pars = {});
    static void SetLocalText(TextMesh* text, std::string_view key);
    // The dictionary's text for key as SetLocalText shows it.
    static std::string LocalText(std::string_view key, std::initializer_list<FormatArg> pars = {});

    // Puts the UI sprite named path ("UISprites/{path}.png") into the target's image; with
    // nativeSize the element then takes the sprite's pixel size. A sprite that cannot be read is
    // logged and the image keeps its sprite.
    static void SetImageSprite(std::string_view path, GameObject* target, bool nativeSize = false);
    // Calls cb with the bytes of the asset (a whole asset name); a failure calls nothing.
    static void LoadAsset(std::string_view fullPath, const LoadAssetCb& cb);

    // A routine that moves the group's alpha to alpha over duration seconds, linearly, one step
    // a frame from the frame it is started in, and ends on alpha exactly. It runs once started on
    // a behaviour; a destroyed group ends it. then runs when the fade has ended on alpha.
    static Routine FadeToAlpha(ObjectRef<OpacityGroup> group, float alpha, float duration,
                               std::function<void()> then = {});
};

}  // namespace Zandrel
