/*
 * Checks that rebuilding the canvas places a row's active children evenly around the row's middle,
 * and that switching one off makes the rest close up.
 */
#include "platform/ui/UIRowLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

TEST(UIRowLayoutTest, LinesTheShownChildrenUpAroundTheMiddle) {
    Engine engine;
    UICanvas& canvas = TestSupport::MakeCanvas(engine);
    GameObject& row = TestSupport::AddElement(engine, *canvas.gameObject(), "Dots", {200, 20});
    row.AddComponent<UIRowLayout>()->Spacing = 5;
    std::vector<GameObject*> dots;
    for (int i = 0; i < 3; ++i) {
        dots.push_back(&TestSupport::AddElement(engine, row, "Dot", {10, 10}, {0, 3}));
    }
    auto xs = [&] {
        canvas.Rebuild({720, 1280});
        std::vector<float> at;
        for (GameObject* dot : dots) {
            at.push_back(dot->transform()->LocalPosition().x);
        }
        return at;
    };
    // Three dots of 10 with two gaps of 5 span 40, so the first centre is -20 + 5 = -15 and the
    // next ones follow 15 apart.
    EXPECT_EQ(xs(), (std::vector<float>{-15, 0, 15}));
    EXPECT_FLOAT_EQ(dots[0]->transform()->LocalPosition().y, 3) << "heights are kept";
    dots[1]->SetActive(false);
    std::vector<float> two = xs();
    // Two dots span 25, giving -12.5 + 5 = -7.5. The inactive dot's own entry, two[1], is left
    // unchecked.
    EXPECT_FLOAT_EQ(two[0], -7.5f);
    EXPECT_FLOAT_EQ(two[2], 7.5f);
}

}  // namespace
}  // namespace Zandrel
