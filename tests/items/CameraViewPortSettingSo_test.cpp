/*
 * Feeds short JSON texts to CameraViewPortSettingSo::Read and checks what it returns together with
 * the error it writes. An accepted text yields a preset in which members left out keep their
 * defaults. A refused text yields no preset and an error that begins with the file name passed in.
 * The Read helper fixes that name as Test.viewport, so the expected errors all start with it.
 */
#include "items/CameraViewPortSettingSo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Zandrel {
namespace {

std::optional<CameraViewPortSettingSo> Read(const std::string& text, std::string& error) {
    return CameraViewPortSettingSo::Read(text, "Test.viewport", error);
}

TEST(CameraViewPortSettingSoTest, ReadsEveryMember) {
    std::string error;
    // The numbers all differ, so a member read into another one's field would be noticed.
    auto preset = Read(R"({"format": "zandrel-viewport", "version": 1, "portName": "Battle",
        "rotate": -28, "rotateT": 0.1, "evel": 24, "evelT": 0.2, "offset": [1.2, 3, 14],
        "offsetT": 0.3})",
                       error);
    ASSERT_TRUE(preset) << error;
    EXPECT_EQ(preset->portName, "Battle");
    EXPECT_FLOAT_EQ(preset->rotate, -28);
    EXPECT_FLOAT_EQ(preset->rotateT, 0.1f);
    EXPECT_FLOAT_EQ(preset->evel, 24);
    EXPECT_FLOAT_EQ(preset->evelT, 0.2f);
    EXPECT_FLOAT_EQ(preset->offset.x, 1.2f);
    EXPECT_FLOAT_EQ(preset->offset.y, 3);
    EXPECT_FLOAT_EQ(preset->offset.z, 14);
    EXPECT_FLOAT_EQ(preset->offsetT, 0.3f);
}

TEST(CameraViewPortSettingSoTest, MissingMembersKeepANewPresetsValues) {
    std::string error;
    // Only the pitch is given beside the header, so the shares must come out as 0.05 and the yaw
    // and the distance as 0.
    auto preset = Read(R"({"format": "zandrel-viewport", "version": 1, "evel": 10})", error);
    ASSERT_TRUE(preset) << error;
    EXPECT_EQ(preset->portName, "");
    EXPECT_FLOAT_EQ(preset->rotate, 0);
    EXPECT_FLOAT_EQ(preset->evel, 10);
    EXPECT_FLOAT_EQ(preset->rotateT, 0.05f);
    EXPECT_FLOAT_EQ(preset->evelT, 0.05f);
    EXPECT_FLOAT_EQ(preset->offsetT, 0.05f);
    EXPECT_FLOAT_EQ(preset->offset.z, 0);
}

struct BadCase {
    const char* name;
    const char* members;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraViewPortSettingSoBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CameraViewPortSettingSoBadTest, IsRefusedNamingTheFileAndTheMember) {
    const BadCase& c = GetParam();
    // A case's members begin with a comma because they continue an object whose format and version
    // are already valid. Only the added member can then be the reason for the refusal.
    std::string text =
        std::string(R"({"format": "zandrel-viewport", "version": 1)") + c.members + "}";
    std::string error;
    EXPECT_FALSE(Read(text, error));
    EXPECT_EQ(error, std::string("Test.viewport: ") + c.error);
}

// The number 1e300 is valid JSON and fits a double, but a float ends at about 3.4e38, so it is
// refused with the same words as a value that is no number. The shares 1.5 and -0.1 lie just
// outside the range at either end.
INSTANTIATE_TEST_SUITE_P(
    Texts, CameraViewPortSettingSoBadTest,
    ::testing::Values(
        BadCase{"UnknownMember", R"(, "pitch": 3)", R"(unknown member "pitch")"},
        BadCase{"AngleNotANumber", R"(, "rotate": "left")",
                R"("rotate" must be a number of degrees)"},
        BadCase{"AngleTooLarge", R"(, "evel": 1e300)", R"("evel" must be a number of degrees)"},
        BadCase{"ShareAboveOne", R"(, "offsetT": 1.5)",
                R"("offsetT" must be a share of the way per step, from 0 to 1)"},
        BadCase{"ShareBelowZero", R"(, "rotateT": -0.1)",
                R"("rotateT" must be a share of the way per step, from 0 to 1)"},
        BadCase{"OffsetOfTwo", R"(, "offset": [1, 2])",
                R"("offset" must be an array of 3 numbers)"},
        BadCase{"OffsetNotNumbers", R"(, "offset": [1, "2", 3])",
                R"("offset" must be an array of 3 numbers)"},
        BadCase{"OffsetTooLarge", R"(, "offset": [1, 2, 1e300])",
                R"("offset" must be an array of 3 numbers)"},
        BadCase{"PortNameNotAString", R"(, "portName": 7)", R"("portName" must be a string)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraViewPortSettingSoTest, RefusesOtherFormatsAndBrokenText) {
    std::string error;
    EXPECT_FALSE(Read(R"({"format": "zandrel-scene", "version": 1})", error));
    EXPECT_EQ(error, R"(Test.viewport: "format" must be "zandrel-viewport")");
    // The format is right here, so the refusal must come from the version.
    EXPECT_FALSE(Read(R"({"format": "zandrel-viewport", "version": 2})", error));
    EXPECT_EQ(error, R"(Test.viewport: "version" must be 1)");
    EXPECT_FALSE(Read(R"({"version": 1})", error));
    EXPECT_EQ(error, R"(Test.viewport: missing member "format")");
    // This is valid JSON, but with an array at the top where an object is needed.
    EXPECT_FALSE(Read("[1, 2]", error));
    EXPECT_EQ(error, "Test.viewport: the text must be a JSON object");
    EXPECT_FALSE(Read(R"({"format": )", error));
    // Only the beginning is compared, which leaves the wording of the syntax error itself open.
    EXPECT_TRUE(error.starts_with("Test.viewport: not valid JSON: ")) << error;
}

}  // namespace
}  // namespace Zandrel
