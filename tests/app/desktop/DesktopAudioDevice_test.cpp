/*
 * Opens the desktop audio device under a driver chosen through SDL_AUDIODRIVER, once with one that
 * works without sound hardware and once with a name SDL doesn't know. The variable belongs to the
 * whole process, so the fixture restores it after each test.
 */
#ifdef ZANDREL_HAS_DESKTOP

#include "app/desktop/DesktopAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zandrel {
namespace {

// Picks SDL's audio driver for the test, then puts the environment back.
class DesktopAudioDeviceTest : public ::testing::Test {
protected:
    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    void TearDown() override {
        // An unset variable and an empty one are different states, so the first is removed again
        // and not set to an empty string.
        if (m_saved) {
            setenv("SDL_AUDIODRIVER", m_saved->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    static std::optional<std::string> Driver() {
        const char* value = std::getenv("SDL_AUDIODRIVER");
        // Copies the text, because the pointer from getenv may not survive a later setenv.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    // Initialised while the fixture is constructed, before a test body can call UseDriver.
    std::optional<std::string> m_saved = Driver();
};

TEST_F(DesktopAudioDeviceTest, OpensAndFillsItsQueueFromTheMixer) {
    UseDriver("dummy");
    std::string error;
    std::unique_ptr<DesktopAudioDevice> device = DesktopAudioDevice::Open(error);
    ASSERT_NE(device, nullptr) << error;
    AudioMixer mixer;
    // Shorter than the queue, so the first pump plays it out.
    auto clip = std::make_shared<const AudioClip>(
        AudioClip{AudioMixer::SampleRate, 1, std::vector<int16_t>(1000, 100)});
    // Played without looping, so the voice stops once its 1000 samples have been taken.
    mixer.Play(1, clip, 1, false);
    device->Pump(mixer, 0);
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST_F(DesktopAudioDeviceTest, ADeviceThatCannotOpenGivesSDLsReason) {
    UseDriver("no-such-driver");
    std::string error;
    EXPECT_EQ(DesktopAudioDevice::Open(error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Zandrel

#endif
