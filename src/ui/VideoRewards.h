#pragma once

namespace Zandrel {

// What the forms' rewarded videos give once watched.
class VideoRewards {
public:
    // The award of a won level, the config int "Level.AwardMoney".
    static int LevelGold();
    // The success form's video: the award times the multiplier the dial shows. Saved at once,
    // like every gold paid out for a video. Returns the gold paid.
    static int PaySuccessVideo(int levelGold, int multiplier);
    // The home form's growth video: the waiting character grows. False when there is none.
    static bool GrantGrowthVideo();
    // The shop's video gold. Paid outside a running level, whose completion would save it
    // otherwise, so it is saved at once.
    static void PayShopVideo(int gold);
};

}  // namespace Zandrel
