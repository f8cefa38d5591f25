#pragma once

#include <any>
#include <optional>

#include "ui/UIFormId.h"

namespace Zandrel {

class FormBase;

// How the game opens, closes and finds its forms: by UIFormId, through the UI form table and
// the hub's form manager.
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
};

}  // namespace Zandrel
