/*
 * Checks the keyboard's held state and its one-frame "went down" and "went up" flags, first by
 * calling the keyboard directly and then through an engine that ends the frames itself. Key
 * changes are made before a frame, read during it, and the flags are gone in the next one.
 */
#include "platform/engine/Keyboard.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

struct KeyFrame {
    std::vector<std::pair<bool, KeyCode>> beforeFrame;  // true: press, false: release
    bool down, held, up;                                // Space, as seen during the frame
};

TEST(KeyboardTest, WentDownAndUpLastOneFrame) {
    // The rows form one sequence, each starting from the keys the previous row left held. The
    // quick tap sets both flags in a single frame though the key is not held when read; the
    // release after it finds the key already up and sets nothing.
    const std::vector<KeyFrame> frames = {
        {{{true, KeyCode::Space}}, true, true, false},
        {{}, false, true, false},
        {{{true, KeyCode::Space}}, false, true, false},  // already held: no new press
        {{{false, KeyCode::Space}}, false, false, true},
        {{}, false, false, false},
        {{{true, KeyCode::Space}, {false, KeyCode::Space}}, true, false, true},  // a quick tap
        {{{false, KeyCode::Space}}, false, false, false},
        {{{true, KeyCode::A}}, false, false, false},  // other keys do not leak into Space
    };
    Keyboard keyboard;
    for (size_t i = 0; i < frames.size(); ++i) {
        for (const auto& [press, key] : frames[i].beforeFrame) {
            press ? keyboard.Press(key) : keyboard.Release(key);
        }
        EXPECT_EQ(keyboard.GetKeyDown(KeyCode::Space), frames[i].down) << "frame " << i;
        EXPECT_EQ(keyboard.GetKey(KeyCode::Space), frames[i].held) << "frame " << i;
        EXPECT_EQ(keyboard.GetKeyUp(KeyCode::Space), frames[i].up) << "frame " << i;
        // Must follow the checks: it clears the one-frame flags but leaves held keys held.
        keyboard.EndFrame();
    }
    // A was pressed in the last row and never released, so it outlasts the end of that frame.
    EXPECT_TRUE(keyboard.GetKey(KeyCode::A));
}

// Samples the Return key from Update, the point in the frame where game code would see it.
class KeyWatcher : public Behaviour {
public:
    void Update() override {
        const Keyboard& keys = gameObject()->GetEngine().GetKeyboard();
        Seen.push_back({keys.GetKeyDown(KeyCode::Return), keys.GetKey(KeyCode::Return),
                        keys.GetKeyUp(KeyCode::Return)});
    }
    std::vector<std::array<bool, 3>> Seen;
};

TEST(KeyboardTest, TheEngineClearsFlagsAfterEachFrame) {
    Engine engine;
    auto* watcher = engine.CreateGameObject("watcher")->AddComponent<KeyWatcher>();
    // Pressed between ticks, so the first frame sees the press and the second only the held key;
    // the release below gives the matching pair.
    engine.GetKeyboard().Press(KeyCode::Return);
    engine.RunFrames(2, 0.016f);
    engine.GetKeyboard().Release(KeyCode::Return);
    engine.RunFrames(2, 0.016f);
    const std::vector<std::array<bool, 3>> expected = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(watcher->Seen, expected);
}

}  // namespace
}  // namespace Zandrel
