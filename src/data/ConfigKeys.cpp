/*
 * Makes the per-stage key names and lists the keys the game reads, with their types and ranges.
 * The list takes its per-stage names from StageKey, so it and the lookups made during play share
 * the same text and the same kept strings.
 */
#include "data/ConfigKeys.h"

#include <algorithm>
#include <deque>

#include "platform/framework/Format.h"

namespace Zandrel::ConfigKeys {

const std::string& StageKey(std::string_view format, int stage) {
    struct Made {
        std::string Format;
        int Stage;
        std::string Key;
    };
    // A deque keeps the keys handed out where they are as it grows.
    static std::deque<Made> made;
    // Clamped before the search, so stages out of range share an entry with the nearest end: for
    // "BlendP.Level{0}", stage 9 gives "BlendP.Level5" and stage 0 gives "BlendP.Level1". This
    // also limits what is kept to five entries a format.
    stage = std::clamp(stage, 1, StageKeyCount);
    for (const Made& key : made) {
        // The stage is compared first because it is cheaper than the text. A hit returns the kept
        // string and builds nothing.
        if (key.Stage == stage && key.Format == format) {
            return key.Key;
        }
    }
    // The format is copied, since the caller's view may not last as long as the entry. Entries
    // must never be removed, because callers may still hold references to their keys.
    made.push_back(Made{std::string(format), stage, Format(format, stage)});
    return made.back().Key;
}

std::vector<Key> AllKeys() {
    const ValueRange* count = &ValueRanges::Count;
    const ValueRange* price = &ValueRanges::Price;
    // Nothing ties the key constants to this list, so a new constant must be added here by hand.
    // Entries without a third member have a null range and are held to their type alone.
    std::vector<Key> keys = {
        {std::string(BubbleSubEnergy), ValueType::Int, count},
        {std::string(BubbleSubFireFence), ValueType::Int, count},
        {std::string(BubbleSubEnergyMagma), ValueType::Int, count},
        {std::string(BubbleSubPricks), ValueType::Int, count},
        {std::string(BubbleSubEnergyMusketeer), ValueType::Int, count},
        {std::string(BubbleAddEnergy), ValueType::Int, count},
        {std::string(BubbleAddEnergyBest), ValueType::Int, count},
        {std::string(SceneMoney), ValueType::Int, price},
        {std::string(EnergyToBubble), ValueType::Int, count},
        {std::string(BodyAddScale), ValueType::Float},
        {std::string(BodyAddScaleMax), ValueType::Float},
        {std::string(BossHp), ValueType::Int, count},
        {std::string(PlayerAttackDelay), ValueType::Float},
        {std::string(BossAttackNum), ValueType::Int, count},
        {std::string(BossAttackDelay), ValueType::Float},
        {std::string(BubbleMinScaleInit), ValueType::Float},
        {std::string(BubbleMaxScaleInit), ValueType::Float},
        {std::string(BubbleMinScaleTarget), ValueType::Float},
        {std::string(BubbleMaxScaleTarget), ValueType::Float},
        {std::string(BubbleMinScaleTime), ValueType::Float},
        {std::string(BubbleMaxScaleTime), ValueType::Float},
        {std::string(HUDSubVisiable), ValueType::Bool},
        {std::string(ShopRandomUnlock), ValueType::Int, price},
        {std::string(ShopVideoAdd), ValueType::Int, price},
        {std::string(LevelAwardMoney), ValueType::Int, price},
        {std::string(FashionSamllTitleFontSize), ValueType::Float},
    };
    // Four formats over five stages add 20 keys, from "BlendP.Level1" to "BlendP2.Level5". Making
    // them also fills StageKey's store, so later requests for these formats find their key ready.
    for (std::string_view format : {BlendPLevel, BlendPSLevel, BlendP1Level, BlendP2Level}) {
        for (int stage = 1; stage <= StageKeyCount; ++stage) {
            keys.push_back({StageKey(format, stage), ValueType::Float});
        }
    }
    return keys;
}

}  // namespace Zandrel::ConfigKeys
