/*
 * Generates small levels with one item each, draws them, and checks that the parts that give an
 * item its shape can be seen. A test calls Build to turn level text into a scene and find the
 * item, then LookFromTheFront to place the camera, then Picture to draw. Visibility is measured by
 * difference: a part is hidden, the scene is drawn again and the changed pixels are counted. The
 * tests share the engine, camera, frame and renderer held by the fixture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/render/Camera.h"
#include "app/render/CameraLookAt.h"
#include "app/render/Framebuffer.h"
#include "app/render/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/SceneFile.h"
#include "tools/LevelGenerator.h"

namespace Zandrel {
namespace {

constexpr int ItemsWidth = 180;
constexpr int ItemsHeight = 320;

// One track item as the generator builds it, seen from the side the character comes from.
struct ItemView {
    const char* Kind;
    // Parts whose look makes the item what it is; each must be seen.
    std::vector<const char*> Parts;
    float Distance;
    float Height;
    float LookHeight;
};

void PrintTo(const ItemView& view, std::ostream* out) {
    *out << view.Kind;
}

// A level of a straight track with one item of the kind at 20 m (the boss is always there),
// drawn through a camera placed in front of that item.
class GeneratedItemsTest : public ::testing::Test {
protected:
    // The camera takes the frame's own size, so the view it projects fills the picture that is
    // compared.
    GeneratedItemsTest() : m_frame(ItemsWidth, ItemsHeight) {
        m_camera.Width = ItemsWidth;
        m_camera.Height = ItemsHeight;
    }

    // Leaves m_item pointing at the built item. A failed ASSERT returns only from this method, not
    // from the test, so m_item stays null and the caller can check it.
    void Build(std::string_view kind) {
        std::string items = kind == "Boss" ? "" : Format(kind);
        std::string text =
            R"({"name": "Shapes", "theme": 1, "track": [["straight", 40]], "items": [)" + items +
            "]}";
        std::string error;
        std::optional<LevelDescription> level = LevelDescription::Read(text, "shapes.json", error);
        ASSERT_TRUE(level.has_value()) << error;
        Scene* scene = m_engine.CreateScene("Shapes");
        m_engine.SetActiveScene(scene);
        SceneFile::Instantiate(LevelGenerator::Generate(*level), m_engine, *scene);
        // The generator's group object bears the kind's name and the item is its first child. The
        // boss is looked up by name under the END group instead.
        GameObject* group = m_engine.FindActiveObject(kind == "Boss" ? "END" : std::string(kind));
        ASSERT_NE(group, nullptr);
        m_item = kind == "Boss" ? FindChildByChild(group->transform(), "Boss1")
                                : group->transform()->GetChild(0);
        ASSERT_NE(m_item, nullptr);
    }

    // Makes one entry of the level's item list: "Fan" gives {"kind": "Fan", "at": 20}, and a
    // DialogBox also gets "type": 2.
    static std::string Format(std::string_view kind) {
        std::string item = R"({"kind": ")" + std::string(kind) + R"(", "at": 20)";
        return item + (kind == "DialogBox" ? R"(, "type": 2})" : "}");
    }

    // The camera stands at the item's own x, on the side of smaller z. Both heights are world
    // heights and are not added to the item's own.
    void LookFromTheFront(float distance, float height, float lookHeight) {
        Vector3 at = m_item->Position();
        TestSupport::LookAt(m_camera, {at.x, height, at.z - distance}, {at.x, lookHeight, at.z});
    }

    // Returns a copy of the pixels, since the next drawing overwrites m_frame and callers compare
    // two pictures.
    std::vector<uint32_t> Picture() {
        m_renderer.Draw(m_engine, m_camera, m_frame);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < ItemsHeight; ++y) {
            pixels.insert(pixels.end(), m_frame.Row(y), m_frame.Row(y) + ItemsWidth);
        }
        return pixels;
    }

    // Both pictures must have the same size, as only the first one's length bounds the loop.
    // Picture always gives 180 * 320 = 57600 pixels.
    static int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int changed = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            changed += a[i] != b[i];
        }
        return changed;
    }

    // Every object of that name in the item, in the order met.
    void PartsNamed(Transform* root, std::string_view name, std::vector<GameObject*>& out) {
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            Transform* child = root->GetChild(i);
            if (child->gameObject()->Name() == name) {
                out.push_back(child->gameObject());
            }
            // Goes on below a match too, so a part nested in another of the same name is found as
            // well.
            PartsNamed(child, name, out);
        }
    }

    // Pixels that change when the item's parts of that name are hidden.
    int PixelsOf(std::string_view part) {
        std::vector<GameObject*> parts;
        PartsNamed(m_item, part, parts);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. With no
        // parts both pictures match, so the count is 0.
        EXPECT_FALSE(parts.empty()) << "no part " << part;
        std::vector<uint32_t> shown = Picture();
        for (GameObject* object : parts) {
            object->SetActive(false);
        }
        std::vector<uint32_t> hidden = Picture();
        // Shown again so that the next part is measured against the complete item.
        for (GameObject* object : parts) {
            object->SetActive(true);
        }
        return Changed(shown, hidden);
    }

    Engine m_engine;
    Camera m_camera;
    Framebuffer m_frame;
    SceneRenderer m_renderer;
    Transform* m_item = nullptr;
};

// Adds the parameter to the plain fixture by a second base, so the tests without a parameter can
// share the same fixture.
class GeneratedItemShapeTest : public GeneratedItemsTest,
                               public ::testing::WithParamInterface<ItemView> {};

TEST_P(GeneratedItemShapeTest, EveryPartThatMakesItsShapeIsSeen) {
    const ItemView& view = GetParam();
    Build(view.Kind);
    ASSERT_NE(m_item, nullptr);
    LookFromTheFront(view.Distance, view.Height, view.LookHeight);
    for (const char* part : view.Parts) {
        // A part fully covered by others changes no pixels when hidden, so this catches buried
        // parts as well as missing ones.
        EXPECT_GT(PixelsOf(part), 25) << part << " is not seen";
    }
}

// The numbers are the camera's distance, its height and the height it looks at. The boss, for one,
// is seen from 10 m away and 3 m up, looking at 2.2 m. Low items such as Magma are viewed from
// above by looking at height 0.
const ItemView ItemViews[] = {
    {"Boss", {"Head", "Horn", "Eye", "ArmL", "ArmR", "Hammer"}, 10, 3, 2.2f},
    {"Npc", {"Coat", "Head", "Hat", "Musket"}, 4, 1.2f, 0.9f},
    {"Barrier", {"Board", "Backing", "Leg"}, 5, 1.5f, 0.6f},
    {"IronFence", {"Bar", "Tip", "AirDoor"}, 5, 1.5f, 1.1f},
    {"MeshFence", {"Wire", "AirDoor"}, 5, 1.5f, 1.2f},
    {"FireFence", {"Bar", "Ember", "Flame"}, 4, 1.5f, 0.9f},
    {"Magma", {"Crust", "Hot"}, 4, 3, 0},
    {"Warningbar", {"Stripe"}, 3, 2.5f, 0},
    {"Press", {"BlueBtn", "Bridge"}, 4, 2.5f, 1.5f},
    {"Fan", {"FanBlade", "Grille"}, 3, 2.5f, 0.2f},
    {"Spring", {"Coil", "SpringBtn"}, 3, 1.2f, 0.2f},
    {"Pricks", {"Spike", "Plate"}, 3, 2, 0.2f},
    {"Waterpipe", {"Pipe", "Rim", "Mouth"}, 5, 4, 1.2f},
    {"DialogBox", {"Board", "Frame", "Hint"}, 5, 1.5f, 1},
};

INSTANTIATE_TEST_SUITE_P(Families, GeneratedItemShapeTest, ::testing::ValuesIn(ItemViews),
                         [](const auto& info) { return std::string(info.param.Kind); });

TEST_F(GeneratedItemsTest, TurningTheFanBladeTurnsItsBlades) {
    Build("Fan");
    LookFromTheFront(3, 2.5f, 0.2f);
    Transform* blade = FindChildByChild(m_item, "FanBlade");
    ASSERT_NE(blade, nullptr);
    std::vector<uint32_t> before = Picture();
    // The turn is multiplied on the left, so it is about the vertical axis of the blade's parent,
    // whatever way the blade itself is turned. No engine frame runs between the pictures, so
    // nothing else moves.
    blade->SetLocalRotation(Quaternion::Euler(0, 60, 0) * blade->LocalRotation());
    EXPECT_GT(Changed(before, Picture()), 200);
}

TEST_F(GeneratedItemsTest, MagmaKeepsItsGlowAsTheCameraMoves) {
    Build("Magma");
    const Color glow = m_item->gameObject()->GetComponent<MeshRenderer>()->Material.GetColor();
    const uint32_t pool = Framebuffer::Pack(glow);
    // Eight small camera moves, from 0 to 0.875. An eighth is exact in binary, so the count does
    // not drift.
    for (float step = 0; step < 1; step += 0.125f) {
        LookFromTheFront(6 + 0.4f * step, 3 + 0.1f * step, 0);
        // Called only to fill m_frame, which is read directly below.
        Picture();
        // Seen round the picture's centre, between its hot spots.
        int other = 0;
        for (int y = ItemsHeight / 2 - 4; y <= ItemsHeight / 2 + 4; ++y) {
            for (int x = ItemsWidth / 2 - 30; x <= ItemsWidth / 2 - 20; ++x) {
                // The match is exact, so shading or blending that altered the glow in this 11x9
                // patch at even one step would be counted.
                other += m_frame.Pixel(x, y) != pool;
            }
        }
        EXPECT_EQ(other, 0) << "step " << step;
    }
}

}  // namespace
}  // namespace Zandrel
