#pragma once

#include <functional>
#include <memory>

namespace Zandrel {

// A form's rewarded video button: asks the ad component for a video unless this one is still
// waiting for its answer, and tells the form once whether the video was watched. A form that
// closes calls Cancel, so that a late answer pays nothing; once the button has gone, an answer
// reaches nobody either.
class RewardedVideo {
public:
    using Done = std::function<void(bool watched)>;

    RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    // False, and no new request, while a request waits: two quick taps ask for one video.
    bool Play(Done done);
    bool Waiting() const { return m_waiting; }
    void Cancel();

private:
    bool m_waiting = false;
    // Shared, weakly, with the waiting request's callback.
    std::shared_ptr<RewardedVideo*> m_self = std::make_shared<RewardedVideo*>(this);
};

}  // namespace Zandrel
