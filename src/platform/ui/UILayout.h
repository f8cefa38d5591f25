#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/ScrollListView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace Zandrel {

// A form layout as it stands in its file (see assets/GameMain/UI/README.md for the format):
// a tree of elements, each with its rectangle and the parts it carries. Line numbers are kept
// for the messages of UILayoutBuilder.
struct UIImageDesc {
    std::string Sprite;
    int SpriteLine = 0;
    Zandrel::Color Color;
    ImageFill Fill = ImageFill::None;
    float FillAmount = 1;
    FillOrigin Origin = FillOrigin::Left;
    bool Clockwise = true;
    bool PreserveAspect = false;
    bool RaycastTarget = true;
};

struct UITextDesc {
    std::string Value;
    float FontSize = 32;
    Zandrel::Color Color;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool Wrap = true;
    bool RaycastTarget = false;
};

struct UIGroupDesc {
    float Alpha = 1;
    bool BlocksRaycasts = true;
};

struct UIScrollDesc {
    ScrollDirection Direction = ScrollDirection::Horizontal;
    float Spacing = 0;
    bool PageMode = false;
    float PageScrollDistance = 0.1f;
    // Element names, looked up under the form once it is built; empty for none.
    std::string DotParent;
    std::string DotInstance;
    int Line = 0;
};

// A behaviour the game registers by name (see UILayoutBuilder).
struct UIBehaviourDesc {
    std::string Name;
    int Line = 0;
};

struct UIElementDesc {
    std::string Name;
    int Line = 0;
    bool Active = true;
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 Size{100, 100};
    Vector2 Position;
    // Degrees about the axis out of the screen, anticlockwise.
    float Rotation = 0;
    Vector2 Scale{1, 1};
    bool Clip = false;
    // Lines its children up side by side this far apart (UIRowLayout).
    std::optional<float> RowSpacing;
    std::optional<UIImageDesc> Image;
    std::optional<UITextDesc> Text;
    std::optional<UIGroupDesc> Group;
    bool Button = false;
    std::optional<UIScrollDesc> Scroll;
    std::vector<UIBehaviourDesc> Behaviours;
    std::vector<UIElementDesc> Children;
};

struct UILayoutDocument {
    std::vector<UIElementDesc> Elements;
};

namespace UILayout {

inline constexpr std::string_view Header = "zandrel-layout 1";
// Limits that keep a broken file from eating the stack or the memory.
inline constexpr size_t MaxFileBytes = 1024 * 1024;
inline constexpr size_t MaxLineBytes = 4096;
inline constexpr size_t MaxDepth = 32;
inline constexpr size_t MaxElements = 5000;
inline constexpr size_t MaxNameBytes = 128;
// Sizes and positions, in canvas units.
inline constexpr float MaxLength = 10000;

// Checks every line; never throws, whatever the text. On failure error reads
// "FILE:LINE: reason" (fileName as given).
std::optional<UILayoutDocument> Read(std::string_view text, std::string_view fileName,
                                     std::string& error);

}  // namespace UILayout

}  // namespace Zandrel
