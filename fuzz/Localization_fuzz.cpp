// Any dictionary text: LoadDictionary never throws. A dictionary that loads holds one entry per
// non-empty line, and its entries written back with escapes load to the same texts; one that
// does not load adds nothing and names the file.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/framework/DataTableLoader.h"
#include "platform/framework/LocalizationManager.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.txt";
constexpr std::string_view PreviousDictionary = "home_level\tLevel {0}\n";

std::string Escape(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string_view text = Fuzz::AsText(data, size);
    LocalizationManager dictionary;
    std::string error;
    FUZZ_CHECK(dictionary.LoadDictionary(PreviousDictionary, "Previous.txt", error));
    size_t previousCount = dictionary.Count();

    if (!dictionary.LoadDictionary(text, FileName, error)) {
        FUZZ_CHECK(error.starts_with(std::string(FileName) + ":"));
        FUZZ_CHECK(dictionary.Count() == previousCount);
        return 0;
    }
    std::vector<std::string> keys;
    std::string written;
    for (const DataLine& line : SplitDataLines(text)) {
        if (line.Text.empty()) {
            continue;
        }
        std::string key(line.Text.substr(0, line.Text.find('\t')));
        std::optional<std::string> value = dictionary.GetRawString(key);
        FUZZ_CHECK(value.has_value());
        FUZZ_CHECK(dictionary.GetString(key) == *value);
        keys.push_back(key);
        // "\r\n" because the loader drops one "\r" before every newline.
        written += key + "\t" + Escape(*value) + "\r\n";
    }
    FUZZ_CHECK(dictionary.Count() == previousCount + keys.size());

    LocalizationManager reread;
    FUZZ_CHECK(reread.LoadDictionary(written, "Written.txt", error));
    for (const std::string& key : keys) {
        FUZZ_CHECK(reread.GetRawString(key) == dictionary.GetRawString(key));
    }
    return 0;
}
