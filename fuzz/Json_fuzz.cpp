// Any text: ParseJson never throws, and what it accepts dumps, compact or pretty, to text that
// parses back to the same value.
#include <string>

#include "FuzzSupport.h"
#include "platform/json/Json.h"

using namespace Zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<Json> value = ParseJson(Fuzz::AsText(data, size), &error);
    if (!value) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    std::string compact = DumpJson(*value);
    std::optional<Json> again = ParseJson(compact);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *value);
    // Dumping is stable: the re-read value writes the same text.
    FUZZ_CHECK(DumpJson(*again) == compact);

    std::optional<Json> fromPretty = ParseJson(DumpJsonPretty(*value));
    FUZZ_CHECK(fromPretty.has_value());
    FUZZ_CHECK(*fromPretty == *value);
    return 0;
}
