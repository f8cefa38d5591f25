#pragma once

#include <string>
#include <string_view>

#include "app/FormReport.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerSession.h"
#include "ui/FormBase.h"
#include "ui/UIExtension.h"

namespace Zandrel::TestSupport {

// The shipped game with its first level loaded, and ways to look at its forms as a player sees
// them and to tap their elements where they are on the screen.
class FormSession : public PlayerSession {
protected:
    static GameObject* Element(UIFormId form, std::string_view name) {
        FormBase* open = UIExtension::GetUIForm(form);
        return open ? FindChildByChild(open->gameObject(), name) : nullptr;
    }

    template <typename T>
    static T* Part(UIFormId form, std::string_view name) {
        GameObject* element = Element(form, name);
        return element ? element->GetComponent<T>() : nullptr;
    }

    // The screen pixel at the middle of the element, as the forms are laid out now.
    Vector2 ScreenMiddle(GameObject& element) {
        UIRect::Placement placed = UIRect::ToScreen(*element.transform());
        Rect2D box = placed.Map.MapBounds(placed.Local);
        return (box.Min + box.Max) / 2;
    }

    // A finger down on the element's middle and up again a frame later.
    void Tap(GameObject& element) {
        Vector2 at = ScreenMiddle(element);
        GetEngine().Touch().FingerDown(3, at);
        RunFrames(1);
        GetEngine().Touch().FingerUp(3, at);
        RunFrames(1);
    }

    // What DescribeOpenForms says of the form; an empty object when it is not open.
    Json Seen(const std::string& form) {
        for (Json& described : DescribeOpenForms(GetEngine())) {
            if (described["form"] == form) {
                return described;
            }
        }
        return Json::object();
    }

    static bool Shows(const Json& form, const std::string& text) {
        for (const Json& shown : form.value("texts", Json::array())) {
            if (shown == text) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace Zandrel::TestSupport
