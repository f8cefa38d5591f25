/*
 * Asks images about single points to check which part of them a fill shows, and checks how an
 * image sizes its rectangle from its sprite. The fill cases set four fields on a bare image and
 * ask about one point, so they need no engine. The size test needs a game object, since the image
 * there changes the UIRect beside it.
 */
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {
namespace {

struct FilledCase {
    std::string Name;
    ImageFill Fill;
    FillOrigin Origin;
    bool Clockwise;
    // The part of the rectangle, or of a full turn, that is shown. 7 acts as 1, and
    // ImageFill::None shows everything even at 0.
    float Amount;
    // A point of the rectangle, 0..1 across and up.
    float U, V;
    bool Filled;
};

class UIImageFillTest : public ::testing::TestWithParam<FilledCase> {};

TEST_P(UIImageFillTest, TellsWhetherAPointIsInTheFilledPart) {
    const FilledCase& c = GetParam();
    UIImage image;
    image.Fill = c.Fill;
    image.Origin = c.Origin;
    image.Clockwise = c.Clockwise;
    image.FillAmount = c.Amount;
    EXPECT_EQ(image.IsFilled(c.U, c.V), c.Filled);
}

// A bar grows from its origin: from the right, 0.3 fills u from 0.7 on, so 0.8 is in; from the
// top, 0.5 fills the upper half, so v 0.4 is out. A radial fill turns about the middle: a quarter
// clockwise from the top covers the upper right, from the bottom the lower left, and anticlockwise
// from the top the upper left.
INSTANTIATE_TEST_SUITE_P(
    Fills, UIImageFillTest,
    ::testing::Values(
        FilledCase{"NoFillShowsAll", ImageFill::None, FillOrigin::Left, true, 0, 0.9f, 0.9f, true},
        FilledCase{"LeftBarInside", ImageFill::Horizontal, FillOrigin::Left, true, 0.3f, 0.29f,
                   0.5f, true},
        FilledCase{"LeftBarPast", ImageFill::Horizontal, FillOrigin::Left, true, 0.3f, 0.31f, 0.5f,
                   false},
        FilledCase{"RightBar", ImageFill::Horizontal, FillOrigin::Right, true, 0.3f, 0.8f, 0.5f,
                   true},
        FilledCase{"TopBar", ImageFill::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, 0.4f, false},
        FilledCase{"AmountAboveOneCountsAsOne", ImageFill::Horizontal, FillOrigin::Left, true, 7,
                   0.99f, 0.5f, true},
        FilledCase{"QuarterClockwiseFromTopTakesTheUpperRight", ImageFill::Radial, FillOrigin::Top,
                   true, 0.25f, 0.8f, 0.8f, true},
        FilledCase{"QuarterClockwiseFromTopLeavesTheUpperLeft", ImageFill::Radial, FillOrigin::Top,
                   true, 0.25f, 0.2f, 0.8f, false},
        FilledCase{"QuarterAnticlockwiseFromTopTakesTheUpperLeft", ImageFill::Radial,
                   FillOrigin::Top, false, 0.25f, 0.2f, 0.8f, true},
        FilledCase{"QuarterClockwiseFromBottomTakesTheLowerLeft", ImageFill::Radial,
                   FillOrigin::Bottom, true, 0.25f, 0.2f, 0.2f, true},
        FilledCase{"FullSweep", ImageFill::Radial, FillOrigin::Left, true, 1, 0.3f, 0.3f, true},
        FilledCase{"EmptySweep", ImageFill::Radial, FillOrigin::Left, true, 0, 0.3f, 0.3f, false}),
    [](const ::testing::TestParamInfo<FilledCase>& info) { return info.param.Name; });

TEST(UIImageTest, NativeSizeIsTheSpritesPixels) {
    Engine engine;
    GameObject* object = engine.CreateGameObject("Icon");
    UIRect* rect = object->AddComponent<UIRect>();
    UIImage* image = object->AddComponent<UIImage>();
    image->SetNativeSize();
    // 100 is the width a new UIRect starts with.
    EXPECT_FLOAT_EQ(rect->SizeDelta.x, 100) << "no sprite, no change";
    auto sprite = std::make_shared<Sprite>();
    sprite->Width = 64;
    sprite->Height = 32;
    image->Sprite = sprite;
    image->SetNativeSize();
    EXPECT_FLOAT_EQ(rect->SizeDelta.x, 64);
    EXPECT_FLOAT_EQ(rect->SizeDelta.y, 32);
}

}  // namespace
}  // namespace Zandrel
