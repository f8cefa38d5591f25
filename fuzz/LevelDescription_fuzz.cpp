// Any level description text: LevelDescription::Read never throws. A description it takes has a
// track of bounded length and generates a level scene that the scene reader takes back as
// written; a text it refuses gets an error that names the file.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/SceneFile.h"
#include "tools/LevelDescription.h"
#include "tools/LevelGenerator.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string error;
    std::optional<LevelDescription> description =
        LevelDescription::Read(Fuzz::AsText(data, size), FileName, error);
    if (!description) {
        FUZZ_CHECK(error.starts_with(std::string(FileName)));
        return 0;
    }
    const float length = description->TrackLength();
    FUZZ_CHECK(std::isfinite(length) && length > 0 && length <= 10000);
    FUZZ_CHECK(LevelGenerator::KnowsTheme(description->Theme));

    const SceneDocument scene = LevelGenerator::Generate(*description);
    const std::string written = SceneFile::Write(scene);
    SceneReadResult read = SceneFile::Read(written, "Generated.scene");
    FUZZ_CHECK(read.Document.has_value());
    FUZZ_CHECK(*read.Document == scene);
    return 0;
}
