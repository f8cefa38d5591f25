#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Zandrel {

// The sound card through SDL. Each pump tops up SDL's queue with mixed frames to QueueSeconds
// ahead of what is heard; while the game is not pumped (paused) the queue runs out into silence.
class DesktopAudioDevice final : public AudioDevice {
public:
    // Usually a frame takes 1/60 s; one as slow as the window's cap of 0.1 s must not leave a gap.
    static constexpr float QueueSeconds = 0.1f;

    // nullptr, with SDL's reason, when no audio device can be opened.
    static std::unique_ptr<DesktopAudioDevice> Open(std::string& error);
    ~DesktopAudioDevice() override;
    DesktopAudioDevice(const DesktopAudioDevice&) = delete;
    DesktopAudioDevice& operator=(const DesktopAudioDevice&) = delete;

    void Pump(AudioMixer& mixer, float elapsedSeconds) override;

private:
    explicit DesktopAudioDevice(SDL_AudioDeviceID device) : m_device(device) {}

    SDL_AudioDeviceID m_device;
    std::vector<int16_t> m_buffer;
};

}  // namespace Zandrel
