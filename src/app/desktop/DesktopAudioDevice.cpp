/*
 * Plays sound by pushing samples into SDL's queue, with no callback: Pump measures how much is
 * still queued, has the mixer fill exactly the shortfall and queues that. The constructor is
 * private, so a device comes from Open with the audio subsystem started and the card open, and the
 * destructor undoes both in reverse.
 */
#include "app/desktop/DesktopAudioDevice.h"

namespace Zandrel {

namespace {

constexpr uint32_t FrameBytes = AudioMixer::Channels * sizeof(int16_t);
constexpr uint32_t QueueFrames =
    static_cast<uint32_t>(DesktopAudioDevice::QueueSeconds * AudioMixer::SampleRate);
// SDL's own buffer; small, since the queue already holds a frame's worth and more.
constexpr Uint16 DeviceBufferFrames = 1024;

}  // namespace

std::unique_ptr<DesktopAudioDevice> DesktopAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The mixer's format exactly; SDL converts to whatever the card takes.
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = AudioMixer::Channels;
    wanted.samples = DeviceBufferFrames;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        error = SDL_GetError();
        // No object exists yet whose destructor would balance the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; without this the queue would fill and stay silent.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<DesktopAudioDevice>(new DesktopAudioDevice(device));
}

DesktopAudioDevice::~DesktopAudioDevice() {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudioDevice::Pump(AudioMixer& mixer, float) {
    uint32_t queued = SDL_GetQueuedAudioSize(m_device) / FrameBytes;
    if (queued >= QueueFrames) {
        return;
    }
    // The buffer counts samples, not frames, hence the factor of Channels.
    m_buffer.resize((QueueFrames - queued) * AudioMixer::Channels);
    mixer.Mix(m_buffer);
    SDL_QueueAudio(m_device, m_buffer.data(), static_cast<uint32_t>(m_buffer.size() * 2));
}

}  // namespace Zandrel
