#pragma once

#include "platform/audio/AudioMixer.h"

namespace Zandrel {

// Where the mixed sound goes. Once a frame the sound manager hands the device its mixer and the
// real time that passed; the device mixes as many frames as it needs to keep playing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Pump(AudioMixer& mixer, float elapsedSeconds) = 0;
};

}  // namespace Zandrel
