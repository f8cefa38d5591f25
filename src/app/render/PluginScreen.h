#pragma once

#include <string>

namespace Zandrel {

// What the phone's plug-ins show at a moment, for drawing. An empty text shows nothing.
struct PluginScreen {
    // A rewarded video over everything, with the seconds it still plays.
    std::string Video;
    float VideoSecondsLeft = 0;
    // A page (privacy policy, user agreement, more games) or an interstitial, over the game.
    std::string Page;
    // A toast, as a banner near the bottom.
    std::string Toast;
    // A banner advert along the bottom.
    bool Banner = false;
    // A vibration, as a shake of the picture.
    float ShakeSecondsLeft = 0;
};

}  // namespace Zandrel
