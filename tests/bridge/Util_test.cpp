/*
 * Checks the helpers that read an answer: JSON text to an object, a JSON value to plain text, and
 * text to an int. Each is called directly with its input, so no engine or plug-in is needed. What
 * cannot be read comes back as an empty optional or an empty text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/Util.h"

namespace Zandrel {
namespace {

using PexaSDK::Util;

struct CodeTextCase {
    const char* name;
    std::string text;
    // Empty when the text is refused, which keeps a refusal distinct from a code of 0.
    std::optional<int> code;
};

void PrintTo(const CodeTextCase& c, std::ostream* out) {
    *out << c.name;
}

class UtilReadCodeTest : public ::testing::TestWithParam<CodeTextCase> {};

TEST_P(UtilReadCodeTest, ReadsOnlyDecimalIntegers) {
    EXPECT_EQ(Util::ReadCode(GetParam().text), GetParam().code);
}

// The whole text must be digits after an optional minus, so "1 " is refused for its last
// character, and "1.0" and "1e3" although their values are whole. 2147483647 is the largest int;
// one more is refused and does not wrap round.
INSTANTIATE_TEST_SUITE_P(Texts, UtilReadCodeTest,
                         ::testing::Values(CodeTextCase{"Zero", "0", 0},
                                           CodeTextCase{"Negative", "-7", -7},
                                           CodeTextCase{"LeadingZeros", "007", 7},
                                           CodeTextCase{"Largest", "2147483647", 2147483647},
                                           CodeTextCase{"Empty", "", std::nullopt},
                                           CodeTextCase{"MinusAlone", "-", std::nullopt},
                                           CodeTextCase{"Plus", "+1", std::nullopt},
                                           CodeTextCase{"Space", " 1", std::nullopt},
                                           CodeTextCase{"TrailingSpace", "1 ", std::nullopt},
                                           CodeTextCase{"Fraction", "1.0", std::nullopt},
                                           CodeTextCase{"Exponent", "1e3", std::nullopt},
                                           CodeTextCase{"Hex", "0x10", std::nullopt},
                                           CodeTextCase{"TooLarge", "2147483648", std::nullopt},
                                           CodeTextCase{"Word", "zero", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UtilTest, TextOfAValueIsAStringAsItStandsOrItsJson) {
    // A string loses its quotes, so the string "3" and the number 3 give the same text.
    EXPECT_EQ(Util::TextOf(Json("3")), "3");
    EXPECT_EQ(Util::TextOf(Json(0)), "0");
    EXPECT_EQ(Util::TextOf(Json(true)), "true");
    // Null becomes an empty text and not "null", so it reads like a missing value.
    EXPECT_EQ(Util::TextOf(Json(nullptr)), "");
    EXPECT_EQ(Util::TextOf(Json::array({1})), "[1]");
}

TEST(UtilTest, DataParseKeepsOnlyAnObject) {
    EXPECT_EQ(Util::DataParse(R"({"code":0})"), Json({{"code", 0}}));
    // Valid JSON of the wrong kind and broken JSON give the same empty result; a caller cannot
    // tell them apart.
    EXPECT_EQ(Util::DataParse("[1]"), std::nullopt);
    EXPECT_EQ(Util::DataParse("{"), std::nullopt);
}

}  // namespace
}  // namespace Zandrel
