/*
 * Lists the open forms as JSON by sorting the canvas's drawn elements into the form each belongs
 * to. One entry per loaded form is made first, then a single pass over the freshly laid out
 * elements adds texts and buttons to them. PrintOpenForms only writes out what DescribeOpenForms
 * returns.
 */
#include "app/FormReport.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "core/GameEntry.h"
#include "platform/engine/Engine.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIManager.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIText.h"

namespace Zandrel {

namespace {

// Below this opacity a text is too faint to read.
constexpr float SeenAlpha = 0.1f;

// The open form the object lies in; nullptr for anything else under the canvas.
const UIFormLogic* FormOf(const GameObject& object) {
    // The nearest form above the object decides: if that one is not open the answer is null, even
    // when an open form lies further up.
    for (const Transform* at = object.transform(); at != nullptr; at = at->Parent()) {
        const auto* form = at->gameObject()->GetComponent<UIFormLogic>();
        if (form != nullptr) {
            return form->IsOpen() ? form : nullptr;
        }
    }
    return nullptr;
}

// The part of the element on the screen; empty when none is.
Rect2D SeenBox(const UICanvas::Element& element, Vector2 screen) {
    return element.ToScreen.MapBounds(element.Local)
        .Intersect(element.Clip)
        .Intersect({{0, 0}, screen});
}

// A box that merely touches the edge of the screen has no width or height, and is not seen.
bool IsSeen(const Rect2D& box) {
    Vector2 size = box.Size();
    return size.x > 0 && size.y > 0;
}

}  // namespace

std::vector<Json> DescribeOpenForms(Engine& engine) {
    UIManager& ui = GameEntry::UI();
    std::vector<Json> forms;
    // From a form to its place in the list. Null is never a key, so elements outside any open form
    // are not found and drop out below.
    std::map<const UIFormLogic*, size_t> index;
    for (const UIFormLogic* form : ui.GetAllLoadedUIForms()) {
        index[form] = forms.size();
        forms.push_back({{"form", form->gameObject()->Name()},
                         {"texts", Json::array()},
                         {"buttons", Json::array()}});
    }
    UICanvas* canvas = ui.Canvas();
    // Without a canvas the forms are still listed, with empty texts and buttons.
    if (canvas == nullptr) {
        return forms;
    }
    const Vector2 screen = engine.Touch().ScreenSize;
    canvas->Rebuild(screen);
    for (const UICanvas::Element& element : canvas->Elements()) {
        auto form = index.find(FormOf(*element.Object));
        Rect2D box = SeenBox(element, screen);
        if (form == index.end() || !IsSeen(box)) {
            continue;
        }
        Json& described = forms[form->second];
        const UIText* text = element.Text;
        // Both opacities count together: a colour at 0.5 on an element at 0.1 makes 0.05, too
        // faint to list.
        if (text != nullptr && text->Color.a * element.Alpha >= SeenAlpha &&
            !text->PlainText().empty()) {
            described["texts"].push_back(text->PlainText());
        }
        if (element.Raycastable && element.Object->GetComponent<IPointerHandler>() != nullptr) {
            // The middle of the part that shows: an element from x = -100 to 100 gives 50.
            // FormFinger aims at the middle of the whole element instead.
            Vector2 middle = (box.Min + box.Max) / 2;
            described["buttons"].push_back({{"name", element.Object->Name()},
                                            {"x", std::lround(middle.x)},
                                            {"y", std::lround(middle.y)}});
        }
    }
    return forms;
}

void PrintOpenForms(Engine& engine) {
    for (const Json& form : DescribeOpenForms(engine)) {
        std::printf("%s\n", DumpJson(form).c_str());
    }
    std::fflush(stdout);
}

}  // namespace Zandrel
