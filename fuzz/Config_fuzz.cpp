// Any config text: LoadConfig never throws. A config that loads adds one key per data line and
// every key reads back its value cell and names its line; one that does not load adds nothing
// and names the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataRowReaders.h"
#include "platform/framework/DataTableLoader.h"
#include "platform/framework/Format.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.txt";
// Held before the input is loaded, so a repeated key and a failed load can be seen.
constexpr std::string_view PreviousConfig = "\tGame.Speed\tRun speed\t8.5\n\tGame.Debug\t\tFalse\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string_view text = Fuzz::AsText(data, size);
    ConfigManager config;
    std::string error;
    FUZZ_CHECK(config.LoadConfig(PreviousConfig, "Previous.txt", error));
    size_t previousCount = config.Count();

    if (!config.LoadConfig(text, FileName, error)) {
        FUZZ_CHECK(error.starts_with(std::string(FileName) + ":"));
        FUZZ_CHECK(config.Count() == previousCount);
        return 0;
    }
    std::vector<DataLine> lines = SplitDataLines(text);
    FUZZ_CHECK(config.Count() == previousCount + lines.size());
    for (const DataLine& line : lines) {
        std::vector<std::string_view> cells = SplitCells(line.Text);
        FUZZ_CHECK(cells.size() == 4);
        std::string key(cells[1]);
        FUZZ_CHECK(config.HasConfig(key));
        FUZZ_CHECK(config.GetText(key) == std::string(cells[3]));
        FUZZ_CHECK(config.GetString(key) == cells[3]);
        FUZZ_CHECK(config.GetLocation(key) == Format("{0}:{1}", FileName, line.Number));
        (void)config.GetBool(key);
        (void)config.GetInt(key);
        (void)config.GetFloat(key);
    }
    return 0;
}
