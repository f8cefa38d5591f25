// Any layout text: UILayout::Read never throws; a text it refuses gets an error naming the file
// and a line of it, and a layout it takes builds one object per element under its parent.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UILayoutBuilder.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.form";

size_t CountElements(const std::vector<UIElementDesc>& elements) {
    size_t count = elements.size();
    for (const UIElementDesc& element : elements) {
        count += CountElements(element.Children);
    }
    return count;
}

size_t CountObjects(const Transform& transform) {
    size_t count = transform.ChildCount();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        count += CountObjects(*transform.GetChild(i));
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string error;
    std::optional<UILayoutDocument> layout =
        UILayout::Read(Fuzz::AsText(data, size), FileName, error);
    if (!layout) {
        std::string_view rest =
            std::string_view(error).substr(std::min(error.size(), FileName.size() + 1));
        FUZZ_CHECK(error.starts_with(std::string(FileName) + ":"));
        FUZZ_CHECK(!rest.empty() && rest.front() >= '1' && rest.front() <= '9');
        FUZZ_CHECK(rest.find(": ") != std::string_view::npos);
        return 0;
    }
    FUZZ_CHECK(!layout->Elements.empty());
    Engine engine;
    GameObject* form = engine.CreateGameObject("Form");
    UILayoutBuilder builder(engine, nullptr);
    builder.Build(*layout, FileName, *form->transform());
    FUZZ_CHECK(CountObjects(*form->transform()) == CountElements(layout->Elements));
    engine.Tick(0.02f);
    return 0;
}
