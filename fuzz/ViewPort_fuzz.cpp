// Any camera view preset text: CameraViewPortSettingSo::Read never throws. A preset it takes has
// finite angles and offsets and shares from 0 to 1, so the rig's easing can neither overshoot nor
// run away; a text it refuses gets an error that names the file.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "items/CameraViewPortSettingSo.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.viewport";

bool IsShare(float share) {
    return share >= 0 && share <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string error;
    std::optional<CameraViewPortSettingSo> preset =
        CameraViewPortSettingSo::Read(Fuzz::AsText(data, size), FileName, error);
    if (!preset) {
        FUZZ_CHECK(error.starts_with(std::string(FileName) + ": "));
        return 0;
    }
    FUZZ_CHECK(std::isfinite(preset->rotate) && std::isfinite(preset->evel));
    FUZZ_CHECK(std::isfinite(preset->offset.x) && std::isfinite(preset->offset.y) &&
               std::isfinite(preset->offset.z));
    FUZZ_CHECK(IsShare(preset->rotateT) && IsShare(preset->evelT) && IsShare(preset->offsetT));
    return 0;
}
