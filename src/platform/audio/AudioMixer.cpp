/*
 * Mixes in fixed point: each voice holds a 64-bit position in its clip and a step per output
 * frame, both with 32 bits of fraction. Mix adds the audible voices into m_accumulator and clips
 * the sum at the end, while silent voices, and all of them in Skip, only have their positions
 * moved. Both drop a voice as soon as its helper reports it played out.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zandrel {

namespace {

constexpr int FractionBits = 32;
constexpr int32_t FullGain = 1 << 16;

int32_t GainOf(float gain) {
    // NaN, too, ends up silent.
    float clamped = gain >= 0 ? std::min(gain, 1.0f) : 0.0f;
    return static_cast<int32_t>(std::lround(clamped * FullGain));
}

// Whether the voice has run past its clip's end; a loop is wrapped round instead.
bool PlayedOut(uint64_t& position, uint64_t end, bool loop) {
    if (position < end) {
        return false;
    }
    if (!loop) {
        return true;
    }
    // The remainder keeps the overshoot, fraction included, so a loop does not drift, and it copes
    // with several laps at once. end is never 0, as Play refuses clips without frames.
    position %= end;
    return false;
}

}  // namespace

void AudioMixer::Play(int id, std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // Comes before the checks, so playing an empty clip still ends the voice that had this id.
    Stop(id);
    if (!clip || clip->FrameCount() == 0 || clip->SampleRate <= 0) {
        return;
    }
    // A 22050 Hz clip gets 2^31, half a clip frame for each output frame; a 44100 Hz one gets
    // 2^32, exactly one.
    uint64_t step = (static_cast<uint64_t>(clip->SampleRate) << FractionBits) / SampleRate;
    m_voices.push_back({id, std::move(clip), 0, step, GainOf(gain), loop});
}

void AudioMixer::SetGain(int id, float gain) {
    for (Voice& voice : m_voices) {
        if (voice.Id == id) {
            voice.Gain = GainOf(gain);
        }
    }
}

void AudioMixer::Stop(int id) {
    std::erase_if(m_voices, [id](const Voice& voice) { return voice.Id == id; });
}

void AudioMixer::StopAll() {
    m_voices.clear();
}

bool AudioMixer::IsPlaying(int id) const {
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [id](const Voice& voice) { return voice.Id == id; });
}

void AudioMixer::Mix(std::span<int16_t> out) {
    size_t frames = out.size() / Channels;
    // Summed in 32 bits so that clipping waits for the total: 30000 + 30000 - 30000 comes out as
    // 30000, whereas clipping after each voice would give 2767.
    m_accumulator.assign(frames * Channels, 0);
    // The predicate also moves the voice on, so it must run exactly once for each voice.
    std::erase_if(m_voices, [&](Voice& voice) {
        return voice.Gain == 0 ? !SkipVoice(voice, frames) : !MixVoice(voice, m_accumulator);
    });
    std::fill(out.begin(), out.end(), 0);
    for (size_t i = 0; i < m_accumulator.size(); ++i) {
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(m_accumulator[i],
                                                          std::numeric_limits<int16_t>::min(),
                                                          std::numeric_limits<int16_t>::max()));
    }
}

void AudioMixer::Skip(size_t frames) {
    std::erase_if(m_voices, [&](Voice& voice) { return !SkipVoice(voice, frames); });
}

bool AudioMixer::MixVoice(Voice& voice, std::span<int32_t> accumulator) {
    const AudioClip& clip = *voice.Clip;
    const size_t frames = clip.FrameCount();
    const uint64_t end = static_cast<uint64_t>(frames) << FractionBits;
    const size_t channels = static_cast<size_t>(clip.Channels);
    for (size_t out = 0; out < accumulator.size(); out += Channels) {
        if (PlayedOut(voice.Position, end, voice.Loop)) {
            return false;
        }
        size_t index = static_cast<size_t>(voice.Position >> FractionBits);
        // The last frame blends into the first in a loop; otherwise it blends with itself, so no
        // sample past the end is read.
        size_t next = index + 1 < frames ? index + 1 : (voice.Loop ? 0 : index);
        // 16 bits of the fraction are plenty between two samples.
        int64_t fraction = static_cast<int64_t>((voice.Position >> 16) & 0xFFFF);
        for (size_t side = 0; side < Channels; ++side) {
            size_t channel = channels == 1 ? 0 : side;
            int64_t from = clip.Samples[index * channels + channel];
            int64_t to = clip.Samples[next * channels + channel];
            // From 100 to 200 at fraction 32768 gives 150; a gain of 32768 then halves it to 75.
            int64_t sample = from + (((to - from) * fraction) >> 16);
            accumulator[out + side] += static_cast<int32_t>((sample * voice.Gain) >> 16);
        }
        voice.Position += voice.Step;
    }
    // Tested again after the last step, so a voice ending just at the buffer's edge goes now and
    // not one Mix later.
    return !PlayedOut(voice.Position, end, voice.Loop);
}

bool AudioMixer::SkipVoice(Voice& voice, size_t frames) {
    uint64_t end = static_cast<uint64_t>(voice.Clip->FrameCount()) << FractionBits;
    // One multiplication lands where that many single steps would, because loops wrap by
    // remainder.
    voice.Position += voice.Step * frames;
    return !PlayedOut(voice.Position, end, voice.Loop);
}

}  // namespace Zandrel
