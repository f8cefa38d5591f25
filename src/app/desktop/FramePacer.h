#pragma once

namespace Zandrel {

// When the window draws: a frame every refresh of the display while the picture moves, each
// given the rest of its refresh to sleep through when the display does not hold it back. Once
// the picture has stood still for a while with no input (the home screen with nothing
// animating), the window waits for an event, or for a little while so the game's timers still
// show, before it looks again, instead of drawing the same picture every refresh.
class FramePacer {
public:
    // Half a second at 60 frames a second.
    static constexpr int StillAfterFrames = 30;
    static constexpr int StillWaitMilliseconds = 250;

    explicit FramePacer(double frameSeconds);

    double FrameSeconds() const { return m_frameSeconds; }
    // Of the frame just drawn: whether its picture differs from the one before, and whether
    // any event came before it.
    void Drawn(bool pictureChanged, bool hadEvents);
    bool Still() const { return m_stillFrames >= StillAfterFrames; }
    // How long to wait for an event before the next frame: none while the picture moves.
    int EventWaitMilliseconds() const;
    // How long to sleep after a frame that took this long, so that frames come at the rate.
    int SleepMilliseconds(double frameTookSeconds) const;
    // How many steps of FrameSeconds make up the real time since the last frame, at least
    // one; a stall longer than a second counts as a second.
    int StepsFor(double elapsedSeconds) const;

private:
    double m_frameSeconds;
    int m_stillFrames = 0;
};

}  // namespace Zandrel
