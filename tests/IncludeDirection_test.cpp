#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/TextFiles.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

struct LayerRule {
    const char* name;
    // The source folder under src/ whose files are checked ("" for all of them).
    const char* folder;
    // An include whose path starts with one of these reaches a layer above.
    std::vector<std::string> forbidden;
    // A folder under src/ whose files may include them (the front end that owns them).
    const char* owner = nullptr;
};

void PrintTo(const LayerRule& rule, std::ostream* out) {
    *out << rule.name;
}

// The includes of every source file under src/<folder> (but the owner's) that start with a
// forbidden prefix, as "file: include".
std::vector<std::string> UpwardIncludes(const LayerRule& rule) {
    const std::regex include(R"(#include\s+["<]([^">]+)[">])");
    std::vector<std::string> found;
    const fs::path root = fs::path(ZANDREL_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || (rule.owner && file.rfind(rule.owner, 0) == 0)) {
            continue;
        }
        const std::string text = TestSupport::ReadBytes(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[1];
            for (const std::string& prefix : rule.forbidden) {
                if (target.rfind(prefix, 0) == 0) {
                    found.push_back(file + ": " + target);
                }
            }
        }
    }
    return found;
}

class IncludeDirectionTest : public testing::TestWithParam<LayerRule> {};

// The dependency runs one way, app -> game -> platform; within the game, core sits at the
// bottom, so the hub it holds knows the components it hands out by name only. Only the front
// ends include their system's headers.
TEST_P(IncludeDirectionTest, NoFileIncludesALayerAboveItsOwn) {
    EXPECT_EQ(UpwardIncludes(GetParam()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeDirectionTest,
    testing::Values(
        LayerRule{"Platform",
                  "platform",
                  {"core/", "data/", "flow/", "player/", "items/", "ui/", "bridge/", "app/"}},
        LayerRule{
            "Core", "core", {"data/", "flow/", "player/", "items/", "ui/", "bridge/", "app/"}},
        LayerRule{"Game", "flow", {"app/"}}, LayerRule{"Player", "player", {"app/"}},
        LayerRule{"Items", "items", {"app/"}}, LayerRule{"UI", "ui", {"app/"}},
        LayerRule{"Bridge", "bridge", {"app/"}}, LayerRule{"Window", "", {"SDL"}, "app/desktop/"},
        LayerRule{"Browser", "", {"emscripten"}, "app/web/"}),
    [](const testing::TestParamInfo<LayerRule>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
