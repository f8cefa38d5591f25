/*
 * Checks Color's hex reading and writing and its blending. Text without alpha reads as opaque, and
 * the round trip must give back the same text.
 */
#include "platform/engine/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Zandrel {
namespace {

TEST(ColorTest, ReadsHexInEitherCase) {
    EXPECT_EQ(Color::FromHex("#FF0080"), (Color{1, 0, 128 / 255.0f, 1}));
    EXPECT_EQ(Color::FromHex("#ff008040"), (Color{1, 0, 128 / 255.0f, 64 / 255.0f}));
    EXPECT_EQ(Color::FromHex("#aBcDeF"), Color::FromHex("#ABCDEF"));
}

TEST(ColorTest, RefusesAnythingElse) {
    // Some entries have a valid length but hold a space or a sign, which a lenient number parser
    // would let through.
    for (const char* text : {"", "#", "FF0080", "#FF008", "#FF00800", "#FF0080400", "#GG0080",
                             "#FF 080", "red", "#-F0080"}) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << text;
    }
}

TEST(ColorTest, WritesShortWhenOpaqueAndClampsChannels) {
    EXPECT_EQ((Color{1, 0, 128 / 255.0f, 1}).ToHex(), "#FF0080");
    // Channels round to the nearest step: 0.5 is 127.5 of 255 and gives 80, 0.25 is 63.75 and
    // gives 40.
    EXPECT_EQ((Color{0, 0.5f, 1, 0.25f}).ToHex(), "#0080FF40");
    EXPECT_EQ((Color{2, -1, std::numeric_limits<float>::quiet_NaN(), 1}).ToHex(), "#FF0000");
    for (const char* text : {"#12AB7F", "#12AB7F80", "#00000000"}) {
        EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
    }
}

TEST(ColorTest, LerpBlendsEveryChannelAndClampsTheShare) {
    const Color from{0, 0.2f, 1, 0};
    const Color to{1, 0.6f, 0, 1};
    EXPECT_EQ(Color::Lerp(from, to, 0), from);
    EXPECT_EQ(Color::Lerp(from, to, 1), to);
    // Shares outside 0 to 1 must not extrapolate.
    EXPECT_EQ(Color::Lerp(from, to, 2), to);
    EXPECT_EQ(Color::Lerp(from, to, -1), from);
    const Color half = Color::Lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.4f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
}

}  // namespace
}  // namespace Zandrel
