#include "app/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace Zandrel {

namespace {

// The longest real time made up for at once, as the loop caps its frames.
constexpr float MaxPumpSeconds = 0.1f;

// Makes the context (suspended until a touch or key resumes it, as browsers require).
// clang-format off
EM_JS(void, zandrel_audio_open, (int sampleRate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return;
    }
    const audio = {context : new Context(), next : 0, rate : sampleRate};
    Module.zandrelAudio = audio;
    const resume = () => {
        if (audio.context.state !== 'running') {
            audio.context.resume();
        }
    };
    for (const name of['touchstart', 'touchend', 'mousedown', 'keydown']) {
        window.addEventListener(name, resume, true);
    }
});
// clang-format on

// Seconds of sound queued ahead of what is heard; -1 while the context cannot play.
// clang-format off
EM_JS(double, zandrel_audio_queued, (), {
    const audio = Module.zandrelAudio;
    if (!audio || audio.context.state !== 'running') {
        return -1;
    }
    return Math.max(0, audio.next - audio.context.currentTime);
});
// clang-format on

// Plays interleaved 16-bit stereo frames right after what is queued.
// clang-format off
EM_JS(void, zandrel_audio_queue, (const int16_t* samples, int frames), {
    const audio = Module.zandrelAudio;
    const buffer = audio.context.createBuffer(2, frames, audio.rate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2);
    for (let i = 0; i < frames; i++) {
        left[i] = source[2 * i] / 32768;
        right[i] = source[2 * i + 1] / 32768;
    }
    const node = audio.context.createBufferSource();
    node.buffer = buffer;
    node.connect(audio.context.destination);
    const start = Math.max(audio.next, audio.context.currentTime);
    node.start(start);
    audio.next = start + frames / audio.rate;
});
// clang-format on

}  // namespace

WebAudioDevice::WebAudioDevice() {
    static_assert(AudioMixer::Channels == 2, "the page queues stereo frames");
    zandrel_audio_open(AudioMixer::SampleRate);
}

void WebAudioDevice::Pump(AudioMixer& mixer, float elapsedSeconds) {
    double queued = zandrel_audio_queued();
    if (queued < 0) {
        // Heard nowhere yet: the mixer moves on with real time, as a silent device's does.
        m_owedFrames += static_cast<double>(std::clamp(elapsedSeconds, 0.0f, MaxPumpSeconds)) *
                        AudioMixer::SampleRate;
        auto frames = static_cast<size_t>(std::floor(m_owedFrames));
        m_owedFrames -= static_cast<double>(frames);
        mixer.Skip(frames);
        return;
    }
    auto frames =
        static_cast<size_t>(std::max(0.0, QueueSeconds - queued) * AudioMixer::SampleRate);
    if (frames == 0) {
        return;
    }
    m_buffer.resize(frames * AudioMixer::Channels);
    mixer.Mix(m_buffer);
    zandrel_audio_queue(m_buffer.data(), static_cast<int>(frames));
}

}  // namespace Zandrel
