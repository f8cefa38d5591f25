/*
 * Turns elapsed time into whole mixer frames, carries the leftover fraction to the next Pump in
 * m_owedFrames, and mixes or skips that many.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Zandrel {

void SilentAudioDevice::Pump(AudioMixer& mixer, float elapsedSeconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(elapsedSeconds > 0)) {
        m_lastMix.clear();
        return;
    }
    float seconds = std::min(elapsedSeconds, MaxPumpSeconds);
    m_owedFrames += static_cast<double>(seconds) * AudioMixer::SampleRate;
    // 441.4 owed frames yield 441 now and leave 0.4.
    double frames = std::floor(m_owedFrames);
    m_owedFrames -= frames;
    if (m_mix == Mix::Skipped) {
        mixer.Skip(static_cast<size_t>(frames));
    } else {
        m_lastMix.resize(static_cast<size_t>(frames) * AudioMixer::Channels);
        mixer.Mix(m_lastMix);
    }
    m_framesMixed += static_cast<uint64_t>(frames);
}

}  // namespace Zandrel
