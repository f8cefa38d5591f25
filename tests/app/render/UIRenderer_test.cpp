/*
 * Draws small UI trees into a framebuffer and judges the result by its pixels: how many are
 * painted and what colour chosen ones have. The base fixture supplies a canvas with one element;
 * the tests add images, text or an opacity group to it and draw onto a freshly cleared frame, so
 * nothing remains of an earlier pass. Many expected counts follow by arithmetic from the element's
 * 100 x 40 = 4000 pixels. Two fixtures built on it run one test body over several fills or
 * rotations.
 */
#include "app/render/UIRenderer.h"

#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/GameEntry.h"
#include "flow/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/UIText.h"

namespace Zandrel {
namespace {

constexpr int FormWidth = 180;
constexpr int FormHeight = 320;
// Packed with red in the lowest byte and alpha in the highest, so 0xFF0000FF is opaque red and
// 0xFFFF0000 opaque blue.
constexpr uint32_t Black = 0xFF000000u;

// A canvas as large as a small picture, so canvas units are pixels; a 100 x 40 element sits at
// its centre (x 40..140, y 140..180).
class UIRendererTest : public ::testing::Test {
protected:
    UIRendererTest()
        : m_canvas(TestSupport::MakeCanvas(m_engine, {FormWidth, FormHeight})),
          m_element(TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Bar", {100, 40})),
          m_frame(FormWidth, FormHeight) {}

    // Texts are set in the text font, loaded from the shipped assets as the game loads it.
    void SetUp() override {
        // The font is reached through GameEntry, so the components have to exist before it is
        // loaded.
        GameComponents::Create({std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", {}, nullptr});
        std::string error;
        ASSERT_TRUE(GameEntry::Font().LoadFont("LiberationSans SDF", error)) << error;
    }
    void TearDown() override { GameComponents::Destroy(); }

    // Passes no sprite cache, so the test of inline sprites calls the renderer directly.
    void Draw() {
        m_frame.Clear({0, 0, 0, 1});
        m_renderer.Draw(m_canvas, m_frame, nullptr);
    }

    int Count(const std::function<bool(Color)>& match) const {
        int count = 0;
        for (int y = 0; y < FormHeight; ++y) {
            for (int x = 0; x < FormWidth; ++x) {
                count += match(Framebuffer::Unpack(m_frame.Pixel(x, y)));
            }
        }
        return count;
    }
    // Relies on the black background: a channel above 0 means something was painted there, but
    // black paint is not counted.
    int Drawn() const {
        return Count([](Color c) { return c.r > 0 || c.g > 0 || c.b > 0; });
    }

    // Declared before the canvas and the element, which are made in it, as members are initialised
    // in the order of declaration.
    Engine m_engine;
    UICanvas& m_canvas;
    GameObject& m_element;
    Framebuffer m_frame;
    UIRenderer m_renderer;
};

struct FormFillCase {
    std::string Name;
    ImageFill Fill;
    FillOrigin Origin;
    float Amount;
    // Pixels expected to be painted, out of 4000; with 0 the test does not read InX and InY.
    int Covered;
    // A pixel inside the filled part (when there is one) and one outside it.
    int InX, InY, OutX, OutY;
};

class UIRendererFillTest : public UIRendererTest,
                           public ::testing::WithParamInterface<FormFillCase> {};

TEST_P(UIRendererFillTest, CoversTheFilledShareOfItsRectangle) {
    const FormFillCase& c = GetParam();
    UIImage& image = TestSupport::AddImage(m_element, {1, 0, 0, 1});
    image.Fill = c.Fill;
    image.Origin = c.Origin;
    image.FillAmount = c.Amount;
    Draw();
    // The straight cuts fall on pixel borders and must match exactly; a sweep may differ by 40
    // pixels, 1 percent of the rectangle.
    EXPECT_NEAR(Drawn(), c.Covered, c.Fill == ImageFill::Radial ? 40 : 0);
    if (c.Covered > 0) {
        EXPECT_EQ(m_frame.Pixel(c.InX, c.InY), 0xFF0000FFu);
    }
    EXPECT_EQ(m_frame.Pixel(c.OutX, c.OutY), Black);
}

// The rectangle covers x 40 to 139 and y 140 to 179, with y counted downwards. Half from the left
// is 50 columns of 40 pixels, 2000, so column 89 is painted and 90 is not; a quarter from the
// bottom is 10 rows, 170 to 179. The first case shows that the amount is ignored without a fill,
// and the last that the sweep runs clockwise, as it covers the right half first.
INSTANTIATE_TEST_SUITE_P(
    Fills, UIRendererFillTest,
    ::testing::Values(
        FormFillCase{"Whole", ImageFill::None, FillOrigin::Left, 0.5f, 4000, 139, 179, 140, 160},
        FormFillCase{"HalfFromTheLeft", ImageFill::Horizontal, FillOrigin::Left, 0.5f, 2000, 89,
                     160, 90, 160},
        FormFillCase{"HalfFromTheRight", ImageFill::Horizontal, FillOrigin::Right, 0.5f, 2000, 90,
                     160, 89, 160},
        FormFillCase{"QuarterFromTheBottom", ImageFill::Vertical, FillOrigin::Bottom, 0.25f, 1000,
                     60, 179, 60, 169},
        FormFillCase{"EmptyBar", ImageFill::Horizontal, FillOrigin::Left, 0, 0, 0, 0, 40, 140},
        FormFillCase{"HalfASweepFromTheTop", ImageFill::Radial, FillOrigin::Top, 0.5f, 2000, 120,
                     150, 60, 150}),
    [](const ::testing::TestParamInfo<FormFillCase>& info) { return info.param.Name; });

TEST_F(UIRendererTest, ASpriteIsStretchedOverTheRectangleAndTinted) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Width = 2;
    sprite->Height = 1;
    // Red on the left, blue on the right, both opaque.
    sprite->Pixels = {0xFF0000FFu, 0xFFFF0000u};
    UIImage& image = TestSupport::AddImage(m_element, {1, 1, 0.5f, 1});
    image.Sprite = sprite;
    Draw();
    EXPECT_EQ(m_frame.Pixel(45, 160), 0xFF0000FFu);
    // Blue 255 times the tint's 0.5 is 127.5, kept as 0x7F, or 127.
    EXPECT_EQ(m_frame.Pixel(135, 160), 0xFF7F0000u) << "half the blue";
    EXPECT_EQ(Drawn(), 4000);

    image.PreserveAspect = true;
    Draw();
    // A 2:1 picture in a 100 x 40 box: 80 x 40, centred.
    EXPECT_EQ(Drawn(), 3200);
    // The narrower picture starts at x 50, so this column, red before, is background again.
    EXPECT_EQ(m_frame.Pixel(45, 160), Black);
}

// A picture of another size than the canvas, so a pixel is a step of no round canvas length,
// and a sprite whose every column has its own colour: a part painted alone shows any texel
// that the whole picture would not have taken.
class UIRendererPartTest : public UIRendererTest, public ::testing::WithParamInterface<float> {};

TEST_P(UIRendererPartTest, APartCutInColumnsIsPaintedAsTheWholePicture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Width = 37;
    sprite->Height = 3;
    for (int i = 0; i < sprite->Width * sprite->Height; ++i) {
        // All 111 texels differ: the largest product, 110 * 6151 = 676610, stays below the
        // modulus, so none wraps onto another.
        sprite->Pixels.push_back(0xFF000000u | static_cast<uint32_t>(i * 6151 % 0xFFFFFF));
    }
    // Half seen, so a pixel painted twice shows too.
    TestSupport::AddImage(m_element, {1, 1, 1, 0.5f}).Sprite = sprite;
    m_element.transform()->SetLocalRotation(Quaternion::Euler(0, 0, GetParam()));
    Framebuffer whole(173, 307), parts(173, 307);
    whole.Clear({0, 0, 0, 1});
    parts.Clear({0, 0, 0, 1});
    // One layout serves both pictures; only the area handed to Paint differs. LayOut has to come
    // first, since Paint is given no canvas.
    m_renderer.LayOut(m_canvas, {173, 307}, nullptr);
    m_renderer.Paint(whole, whole.Bounds());
    // 173 = 13 * 13 + 4, so thirteen strips are 13 wide and the last, from 169, is cut to 4 at the
    // edge.
    for (int x = 0; x < 173; x += 13) {
        m_renderer.Paint(parts, {x, 0, std::min(x + 13, 173), 307});
    }
    int differing = 0;
    for (int y = 0; y < 307; ++y) {
        for (int x = 0; x < 173; ++x) {
            differing += whole.Pixel(x, y) != parts.Pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

// Upright, and turned, which takes the general path.
INSTANTIATE_TEST_SUITE_P(Turns, UIRendererPartTest, ::testing::Values(0.0f, 10.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param == 0 ? std::string("Upright")
                                                    : std::string("Turned");
                         });

TEST_F(UIRendererTest, GroupOpacityBlendsOverWhatIsBelow) {
    TestSupport::AddImage(m_element, {1, 1, 1, 1});
    m_element.AddComponent<OpacityGroup>()->Alpha = 0.5f;
    Draw();
    Color mid = Framebuffer::Unpack(m_frame.Pixel(90, 160));
    // White at half opacity over black gives 0.5; one step of an 8-bit channel is about 0.004, so
    // 0.01 leaves room for rounding.
    EXPECT_NEAR(mid.r, 0.5f, 0.01f);
    m_element.GetComponent<OpacityGroup>()->Alpha = 0;
    Draw();
    EXPECT_EQ(Drawn(), 0);
}

TEST_F(UIRendererTest, AClippingParentCutsWhatHangsOutside) {
    // Fully transparent, so the pixels counted below come from the child alone.
    TestSupport::AddImage(m_element, {0, 0, 0, 0});
    m_element.GetComponent<UIRect>()->ClipChildren = true;
    GameObject& child = TestSupport::AddElement(m_engine, m_element, "Wide", {160, 20});
    TestSupport::AddImage(child, {0, 1, 0, 1});
    Draw();
    EXPECT_EQ(Drawn(), 100 * 20);
}

TEST_F(UIRendererTest, ATextDrawsItsRunsInTheirColours) {
    m_element.GetComponent<UIRect>()->SizeDelta = {160, 60};
    UIText* text = m_element.AddComponent<UIText>();
    text->FontSize = 30;
    text->Color = {0, 1, 0, 1};
    // Letter edges blend into the background, so only nearly pure colours count, and no pixel can
    // count as both.
    auto red = [](Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; };
    auto green = [](Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; };

    text->SetText("<color=#FF0000>HH</color>");
    Draw();
    EXPECT_GT(Count(red), 40);
    EXPECT_EQ(Count(green), 0);

    text->SetText("HH<color=#FF0000>HH</color>");
    Draw();
    EXPECT_GT(Count(red), 40);
    EXPECT_GT(Count(green), 40);
    // The label's own colour comes first, on the left.
    int greenLeft = 0;
    for (int y = 0; y < FormHeight; ++y) {
        for (int x = 0; x < FormWidth / 2; ++x) {
            greenLeft += green(Framebuffer::Unpack(m_frame.Pixel(x, y)));
        }
    }
    // Equal counts mean that no green pixel lies in column 90 or beyond.
    EXPECT_EQ(greenLeft, Count(green));
}

TEST_F(UIRendererTest, TextsWrapAndAlign) {
    m_element.GetComponent<UIRect>()->SizeDelta = {100, 200};
    UIText* text = m_element.AddComponent<UIText>();
    text->FontSize = 20;
    text->SetText("WWW WWW WWW");
    // The distance from the topmost to the bottommost painted row, as a measure of the text's
    // height; an empty picture would give -321.
    auto rows = [&] {
        int lowest = -1, highest = FormHeight;
        for (int y = 0; y < FormHeight; ++y) {
            for (int x = 0; x < FormWidth; ++x) {
                if (m_frame.Pixel(x, y) != Black) {
                    lowest = std::max(lowest, y);
                    highest = std::min(highest, y);
                }
            }
        }
        return lowest - highest;
    };
    text->Wrap = false;
    Draw();
    int oneLine = rows();
    text->Wrap = true;
    Draw();
    EXPECT_GT(rows(), oneLine * 2) << "three lines";

    text->Vertical = VerticalAlign::Top;
    Draw();
    bool nearTop = false;
    for (int x = 0; x < FormWidth; ++x) {
        // The box is 200 tall, centred in a picture of 320, so its top is at row 60; row 70 should
        // cross the letters of the first line.
        nearTop = nearTop || m_frame.Pixel(x, 60 + 10) != Black;
    }
    EXPECT_TRUE(nearTop);
}

TEST_F(UIRendererTest, AnInlineSpriteStandsAsTallAsItsLettersBetweenThem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zandrel-inline-" + std::to_string(::getpid()));
    // The directory copies the layout of the assets, and the file's number is the one the sprite
    // tag names.
    fs::create_directories(dir / "GameMain/UI/UISprites/TextSprites");
    // Inline sprite 2: a blue square.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 4;
    image.height = 4;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i) {
        pixels.insert(pixels.end(), {0, 0, 255, 255});
    }
    fs::path file = dir / "GameMain/UI/UISprites/TextSprites/2.png";
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr));
    // The cache is given a pointer to the resources, so they are declared first and outlive it.
    ResourceRoot resources(dir);
    SpriteCache sprites(&resources);

    m_element.GetComponent<UIRect>()->SizeDelta = {160, 60};
    UIText* text = m_element.AddComponent<UIText>();
    text->FontSize = 20;
    text->SetText("<sprite=2>");
    m_frame.Clear({0, 0, 0, 1});
    m_renderer.Draw(m_canvas, m_frame, &sprites);
    // The 4 x 4 picture is scaled to the font size on both sides, 20 x 20 = 400 pixels; blending
    // at its edges would lower the count.
    EXPECT_EQ(Count([](Color c) { return c.b > 0.99f && c.r == 0; }), 20 * 20);

    text->SetText("x<sprite=2>x");
    m_frame.Clear({0, 0, 0, 1});
    m_renderer.Draw(m_canvas, m_frame, &sprites);
    // The same count shows that the neighbouring letters neither cover nor shrink the sprite.
    EXPECT_EQ(Count([](Color c) { return c.b > 0.99f && c.r == 0; }), 20 * 20);
    EXPECT_GT(Count([](Color c) { return c.r > 0.5f && c.g > 0.5f; }), 10) << "the letters";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Zandrel
