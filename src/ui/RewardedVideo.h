#pragma once

#include <functional>

namespace Zandrel {

// A form's rewarded video button: asks the ad component for a video unless this one is still
// waiting for its answer, and tells the form once whether the video was watched. A form that
// closes calls Cancel (destruction does too), so that a late answer pays nothing.
class RewardedVideo {
public:
    using Done = std::function<void(bool watched)>;

    RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;
    ~RewardedVideo() { Cancel(); }

    // False, and no new request, while a request waits: two quick taps ask for one video.
    bool Play(Done done);
    bool Waiting() const { return m_waiting; }
    void Cancel();

private:
    bool m_waiting = false;
};

}  // namespace Zandrel
