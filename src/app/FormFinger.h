#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Vector2.h"
#include "ui/UIFormId.h"

namespace Zandrel {

class Engine;
class GameObject;

// Presses a named element of an open form as a player's finger would: a tap, down and up in the
// next frame, at the middle of the element on the screen. The tap goes through the touch layer
// and the pointer events, so it reaches the element only when the element is shown and nothing
// lies over its middle.
class FormFinger {
public:
    // A finger apart from the one that plays the track.
    static constexpr int FingerIndex = 5;

    // The middle of the element on the screen, laid out as things are now; none when the form
    // is not open, has no element of that name, or the element is not shown.
    static std::optional<Vector2> ScreenPosition(UIFormId form, std::string_view element);
    // Whether a tap at the element's middle would reach it (or what lies below it) now.
    static bool CanPress(UIFormId form, std::string_view element);
    // Queues the tap for the next frame; false, and nothing queued, when it would not reach the
    // element.
    static bool Press(Engine& engine, UIFormId form, std::string_view element);
    // The same for the first shown element of that name in whichever open form has one, the
    // last opened first (so a cell of a scroll list's page is found, not the page it is copied
    // from).
    static bool Press(Engine& engine, std::string_view element);

private:
    static GameObject* Find(UIFormId form, std::string_view element);
    static GameObject* FindInOpenForms(std::string_view element);
    static std::optional<Vector2> ScreenPosition(GameObject* element);
    static bool CanPress(GameObject* element);
    static bool Press(Engine& engine, GameObject* element);
};

}  // namespace Zandrel
