#include "data/ConfigKeys.h"

#include <algorithm>

#include "platform/framework/Format.h"

namespace Zandrel::ConfigKeys {

std::string StageKey(std::string_view format, int stage) {
    return Format(format, std::clamp(stage, 1, StageKeyCount));
}

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (std::string_view key : {BubbleSubEnergy,          BubbleSubFireFence,
                                 BubbleSubEnergyMagma,     BubbleSubPricks,
                                 BubbleSubEnergyMusketeer, BubbleAddEnergy,
                                 BubbleAddEnergyBest,      SceneMoney,
                                 EnergyToBubble,           BodyAddScale,
                                 BodyAddScaleMax,          BossHp,
                                 PlayerAttackDelay,        BossAttackNum,
                                 BossAttackDelay,          BubbleMinScaleInit,
                                 BubbleMaxScaleInit,       BubbleMinScaleTarget,
                                 BubbleMaxScaleTarget,     BubbleMinScaleTime,
                                 BubbleMaxScaleTime,       HUDSubVisiable,
                                 ShopRandomUnlock,         ShopVideoAdd,
                                 LevelAwardMoney,          FashionSamllTitleFontSize}) {
        keys.emplace_back(key);
    }
    for (std::string_view format : {BlendPLevel, BlendPSLevel, BlendP1Level, BlendP2Level}) {
        for (int stage = 1; stage <= StageKeyCount; ++stage) {
            keys.push_back(StageKey(format, stage));
        }
    }
    return keys;
}

}  // namespace Zandrel::ConfigKeys
