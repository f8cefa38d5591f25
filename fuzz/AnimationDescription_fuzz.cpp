// Any animation description text: AnimationDescription::Read never throws. A description it
// takes has named states of positive length, its default state among them, and events at
// normalised times in order; a text it refuses gets an error that names the file.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/AnimationDescription.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.anim";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string error;
    std::optional<AnimationDescription> description =
        AnimationDescription::Read(Fuzz::AsText(data, size), FileName, error);
    if (!description) {
        FUZZ_CHECK(error.starts_with(std::string(FileName)));
        return 0;
    }
    FUZZ_CHECK(description->FindState(description->DefaultState) != nullptr);
    for (const AnimationState& state : description->States) {
        FUZZ_CHECK(!state.Name.empty());
        FUZZ_CHECK(description->FindState(state.Name) != nullptr);
        FUZZ_CHECK(std::isfinite(state.Length) && state.Length > 0);
        float last = 0;
        for (const AnimationEvent& event : state.Events) {
            FUZZ_CHECK(event.Time >= last && event.Time <= 1);
            last = event.Time;
        }
    }
    return 0;
}
