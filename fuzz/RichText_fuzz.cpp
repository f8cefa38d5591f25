// Any label text: RichText::Parse never throws. The runs cover the plain text in order, each in
// a style the tags allow, a sprite run holds no text, and parsing the same text again into the
// reused storage gives the same runs.
#include <string>

#include "FuzzSupport.h"
#include "platform/text/RichText.h"

using namespace Zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = Fuzz::AsText(data, size);
    RichText rich;
    rich.Parse(text);
    const std::string& plain = rich.PlainText();
    FUZZ_CHECK(plain.size() <= text.size());
    size_t covered = 0;
    for (const TextRun& run : rich.Runs()) {
        FUZZ_CHECK(run.Begin == covered);
        FUZZ_CHECK(run.Begin + run.Length <= plain.size());
        FUZZ_CHECK(run.Size >= 0 && run.Size <= RichText::MaxSize);
        if (run.Sprite >= 0) {
            FUZZ_CHECK(run.Sprite <= RichText::MaxSprite);
            FUZZ_CHECK(run.Length == 0);
        } else {
            FUZZ_CHECK(run.Sprite == -1);
        }
        covered += run.Length;
    }
    FUZZ_CHECK(covered == plain.size());
    if (text.find('<') == std::string_view::npos) {
        FUZZ_CHECK(plain == text);
    }

    const std::vector<TextRun> runs = rich.Runs();
    const std::string again = plain;
    rich.Parse("<b>other</b>");
    rich.Parse(text);
    FUZZ_CHECK(rich.PlainText() == again);
    FUZZ_CHECK(rich.Runs() == runs);
    return 0;
}
