/*
 * Feeds hand-made SDL events to DesktopInput and checks what reaches the engine's touch input and
 * keyboard, along with the paused and quit flags. Helper functions build the events; the fixture
 * sends them through Handle and records the finger events that come out when the pending touches
 * are dispatched. Window positions are mapped through a letterbox, so the expected coordinates are
 * those of the picture and not the window. Pausing ties the parts together: it lifts a held finger
 * and holds back new presses, yet lets key releases through.
 */
#ifdef ZANDREL_HAS_DESKTOP

#include "app/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

TEST(KeyCodeForTest, NamesTheKeysTheGameKnows) {
    struct Case {
        SDL_Keycode Key;
        KeyCode Code;
    };
    const Case cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_g, KeyCode::G},
        {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_5, KeyCode::Alpha5},      {SDLK_9, KeyCode::Alpha9},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},   {SDLK_UP, KeyCode::Up},
        {SDLK_DOWN, KeyCode::Down},
    };
    for (const Case& c : cases) {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(KeyCodeFor(c.Key).has_value()) << SDL_GetKeyName(c.Key);
        EXPECT_EQ(*KeyCodeFor(c.Key), c.Code) << SDL_GetKeyName(c.Key);
    }
    // Keys outside the table give an empty optional and not some default code.
    for (SDL_Keycode other : {SDLK_F1, SDLK_LSHIFT, SDLK_KP_1, SDLK_TAB, SDLK_BACKQUOTE}) {
        EXPECT_FALSE(KeyCodeFor(other).has_value()) << SDL_GetKeyName(other);
    }
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so the position has to go into the member that matches the type.
    // Zeroing the event first leaves the mouse id at 0, which marks a real mouse and not a touch.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL gives touch positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// A window twice as wide as the picture, so the picture starts 360 pixels in.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture is 720 by 1280 here, leaving a bar of 360 pixels on either side.
        m_input.SetLetterbox(Letterbox::Fit(1440, 1280));
        TouchInput& touch = m_engine.Touch();
        touch.OnFingerDown([this](const Finger& f) { Record("down", f); });
        touch.OnFingerUp([this](const Finger& f) { Record("up", f); });
    }

    void Record(const char* what, const Finger& f) {
        // Positions are cut to whole pixels so that a finger event can be compared as plain text
        // such as "down 0 360,640".
        m_seen.push_back(std::string(what) + " " + std::to_string(f.Index) + " " +
                         std::to_string(static_cast<int>(f.ScreenPosition.x)) + "," +
                         std::to_string(static_cast<int>(f.ScreenPosition.y)));
    }

    void Send(const SDL_Event& event) { m_input.Handle(event, m_engine); }

    // The down and up events the game gets at its next frame; held fingers are in Fingers().
    std::vector<std::string> Frame() {
        // Clearing first means the result holds only this dispatch, so an empty list proves that
        // nothing new arrived.
        m_seen.clear();
        m_engine.Touch().DispatchPending();
        return m_seen;
    }

    Engine m_engine;
    DesktopInput m_input;
    std::vector<std::string> m_seen;
};

using Seen = std::vector<std::string>;

TEST_F(DesktopInputTest, TheLeftButtonIsFingerZeroInPictureCoordinates) {
    Send(Mouse(SDL_MOUSEMOTION, 700, 700));
    EXPECT_EQ(Frame(), Seen{}) << "moving with no button held is not a finger";

    Send(Mouse(SDL_MOUSEBUTTONDOWN, 720, 640));
    EXPECT_EQ(Frame(), Seen{"down 0 360,640"});
    Send(Mouse(SDL_MOUSEMOTION, 500, 100));
    // Dispatches the move, which records no text because only down and up are listened to; the new
    // position is read from Fingers(), where 500 - 360 gives 140.
    Frame();
    ASSERT_EQ(m_engine.Touch().Fingers().size(), 1u);
    EXPECT_FLOAT_EQ(m_engine.Touch().Fingers()[0].ScreenPosition.x, 140);
    EXPECT_FLOAT_EQ(m_engine.Touch().Fingers()[0].ScreenPosition.y, 100);

    // 1200 - 360 is 840, beyond the picture's width, so x is held at 720.
    Send(Mouse(SDL_MOUSEBUTTONUP, 1200, 1280));
    EXPECT_EQ(Frame(), Seen{"up 0 720,1280"}) << "released over the bar: the picture's edge";
}

TEST_F(DesktopInputTest, OtherButtonsAndTheMouseCopiesOfTouchesAreNotFingers) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 720, 640, SDL_BUTTON_RIGHT));
    SDL_Event copied = Mouse(SDL_MOUSEBUTTONDOWN, 720, 640);
    // SDL can send a mouse event alongside each touch and marks it with this id. Taking both would
    // count one touch twice.
    copied.button.which = SDL_TOUCH_MOUSEID;
    Send(copied);
    EXPECT_EQ(Frame(), Seen{});
}

TEST_F(DesktopInputTest, TheFirstTouchIsFingerZeroAndLaterOnesAreIgnored) {
    // Half of 1440 is 720, less the bar 360, and a quarter of 1280 is 320. While this touch is
    // held, neither a second touch nor the mouse button starts another finger.
    Send(Touch(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Send(Touch(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400));
    EXPECT_EQ(Frame(), Seen{"down 0 360,320"});

    // Lifting the ignored touch must not release finger zero, which belongs to touch 7.
    Send(Touch(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_EQ(Frame(), Seen{});
    Send(Touch(SDL_FINGERUP, 7, 0.75f, 1.0f));
    EXPECT_EQ(Frame(), Seen{"up 0 720,1280"});
}

TEST_F(DesktopInputTest, KeysReachTheGameOncePerPress) {
    Keyboard& keyboard = m_engine.GetKeyboard();
    Send(Key(SDL_KEYDOWN, SDLK_r));
    EXPECT_TRUE(keyboard.GetKeyDown(KeyCode::R));
    // Ends the frame so that the first press no longer counts as new; otherwise the check after
    // the repeat would still see it.
    keyboard.EndFrame();
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_r);
    repeat.key.repeat = 1;
    Send(repeat);
    EXPECT_FALSE(keyboard.GetKeyDown(KeyCode::R)) << "a held key's repeats are not new presses";
    EXPECT_TRUE(keyboard.GetKey(KeyCode::R));
    Send(Key(SDL_KEYUP, SDLK_r));
    EXPECT_FALSE(keyboard.GetKey(KeyCode::R));
    EXPECT_FALSE(m_input.Paused());
}

TEST_F(DesktopInputTest, EscapePausesAndResumesAndLosingFocusPauses) {
    // The steps share one input object, so each starts from the state the previous one left.
    // Losing focus twice stays paused, which shows that it sets the pause and doesn't toggle it,
    // and gaining focus does not resume.
    struct Step {
        SDL_Event Event;
        bool Paused;
    };
    const Step steps[] = {
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), true},
        {Key(SDL_KEYUP, SDLK_ESCAPE), true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), false},
        {Key(SDL_KEYUP, SDLK_ESCAPE), false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), false},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Send(steps[i].Event);
        EXPECT_EQ(m_input.Paused(), steps[i].Paused) << "after step " << i;
    }
    EXPECT_FALSE(m_input.QuitRequested());
}

TEST_F(DesktopInputTest, PausingLiftsTheFingerAndThePausedGameGetsNothingNew) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 720, 640));
    Frame();
    // W goes down before the pause and the frame is ended, so it counts as held but no longer as
    // newly pressed.
    Send(Key(SDL_KEYDOWN, SDLK_w));
    m_engine.GetKeyboard().EndFrame();

    // The finger is lifted at this point, at its last position of 720 - 360 = 360. The later
    // release at 800,800 therefore adds no second "up", and the press at 900,900 no "down".
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Mouse(SDL_MOUSEMOTION, 800, 800));
    Send(Mouse(SDL_MOUSEBUTTONUP, 800, 800));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 900, 900));
    Send(Key(SDL_KEYDOWN, SDLK_g));
    Send(Key(SDL_KEYUP, SDLK_w));

    EXPECT_EQ(Frame(), Seen{"up 0 360,640"}) << "lifted where it was held";
    EXPECT_TRUE(m_engine.Touch().Fingers().empty());
    EXPECT_FALSE(m_engine.GetKeyboard().GetKeyDown(KeyCode::G));
    // If the release were held back too, W would still count as pressed after resuming.
    EXPECT_FALSE(m_engine.GetKeyboard().GetKey(KeyCode::W)) << "releases still go through";
}

TEST_F(DesktopInputTest, ClosingTheWindowQuits) {
    // Closing can arrive as a window event or as SDL_QUIT. The second is built by a lambda called
    // on the spot, as no helper makes it.
    for (const SDL_Event& event : {WindowEvent(SDL_WINDOWEVENT_CLOSE), [] {
                                       SDL_Event quit{};
                                       quit.type = SDL_QUIT;
                                       return quit;
                                   }()}) {
        // A fresh input for each event, so the flag set by the first can't make the second pass.
        DesktopInput input;
        input.Handle(event, m_engine);
        EXPECT_TRUE(input.QuitRequested());
    }
}

}  // namespace
}  // namespace Zandrel

#endif
