/*
 * Counts unchanged, event-free frames to tell a still picture from a moving one, and turns that
 * and the frame length into waits, sleeps and steps.
 */
#include "app/desktop/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace Zandrel {

FramePacer::FramePacer(double frameSeconds) : m_frameSeconds(frameSeconds) {}

void FramePacer::Drawn(bool pictureChanged, bool hadEvents) {
    // Capped at the threshold, so a long idle spell cannot overflow the count.
    m_stillFrames = pictureChanged || hadEvents ? 0 : std::min(m_stillFrames + 1, StillAfterFrames);
}

int FramePacer::EventWaitMilliseconds() const {
    return Still() ? StillWaitMilliseconds : 0;
}

int FramePacer::SleepMilliseconds(double frameTookSeconds) const {
    return std::max(0, static_cast<int>((m_frameSeconds - frameTookSeconds) * 1000));
}

int FramePacer::StepsFor(double elapsedSeconds) const {
    double seconds = std::clamp(elapsedSeconds, 0.0, 1.0);
    // At 1/60 s a frame, 0.25 s gives 15 steps.
    return std::max(1, static_cast<int>(std::lround(seconds / m_frameSeconds)));
}

}  // namespace Zandrel
