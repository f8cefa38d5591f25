// Any scene file text: SceneFile::Read never throws. A document it takes writes to text that
// reads back to the same document and writes the same text again, and instantiates one root per
// top-level object; a text it refuses gets an error that names the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.scene";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    SceneReadResult result = SceneFile::Read(Fuzz::AsText(data, size), FileName);
    if (!result.Document) {
        FUZZ_CHECK(result.Error.starts_with(FileName));
        return 0;
    }
    const SceneDocument& document = *result.Document;
    std::string written = SceneFile::Write(document);
    SceneReadResult again = SceneFile::Read(written, "Written.scene");
    FUZZ_CHECK(again.Document.has_value());
    FUZZ_CHECK(*again.Document == document);
    FUZZ_CHECK(SceneFile::Write(*again.Document) == written);

    Engine engine;
    Scene* scene = engine.CreateScene("Fuzz");
    FUZZ_CHECK(SceneFile::Instantiate(document, engine, *scene).size() == document.Objects.size());
    return 0;
}
