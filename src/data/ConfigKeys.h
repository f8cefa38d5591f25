#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/ValueRanges.h"

namespace Zandrel::ConfigKeys {

// Energy of the track items.
inline constexpr std::string_view BubbleSubEnergy = "Bubble.SubEnergy";
inline constexpr std::string_view BubbleSubFireFence = "Bubble.SubFireFence";
inline constexpr std::string_view BubbleSubEnergyMagma = "Bubble.SubEnergyMagma";
inline constexpr std::string_view BubbleSubPricks = "Bubble.SubPricks";
inline constexpr std::string_view BubbleSubEnergyMusketeer = "Bubble.SubEnergyMusketeer";
inline constexpr std::string_view BubbleAddEnergy = "Bubble.AddEnergy";
inline constexpr std::string_view BubbleAddEnergyBest = "Bubble.AddEnergyBest";
inline constexpr std::string_view SceneMoney = "Scene.Money";

// Body growth.
inline constexpr std::string_view EnergyToBubble = "Energy.ToBubble";
inline constexpr std::string_view BodyAddScale = "Body.AddScale";
inline constexpr std::string_view BodyAddScaleMax = "Body.AddScaleMax";
// Per-stage keys: format with StageKey.
inline constexpr std::string_view BlendPLevel = "BlendP.Level{0}";
inline constexpr std::string_view BlendPSLevel = "BlendPS.Level{0}";
inline constexpr std::string_view BlendP1Level = "BlendP1.Level{0}";
inline constexpr std::string_view BlendP2Level = "BlendP2.Level{0}";
// The file holds the per-stage keys for stages 1 to this.
inline constexpr int StageKeyCount = 5;

// Boss fight.
inline constexpr std::string_view BossHp = "Boss.Hp";
inline constexpr std::string_view PlayerAttackDelay = "Player.AttackDelay";
inline constexpr std::string_view BossAttackNum = "Boss.AttackNum";
inline constexpr std::string_view BossAttackDelay = "Boss.AttackDelay";

// Bubble cloud animation ranges.
inline constexpr std::string_view BubbleMinScaleInit = "Bubble.MinScaleInit";
inline constexpr std::string_view BubbleMaxScaleInit = "Bubble.MaxScaleInit";
inline constexpr std::string_view BubbleMinScaleTarget = "Bubble.MinScaleTarget";
inline constexpr std::string_view BubbleMaxScaleTarget = "Bubble.MaxScaleTarget";
inline constexpr std::string_view BubbleMinScaleTime = "Bubble.MinScaleTime";
inline constexpr std::string_view BubbleMaxScaleTime = "Bubble.MaxScaleTime";

// Forms, shop and rewards.
inline constexpr std::string_view HUDSubVisiable = "HUD.SubVisiable";
inline constexpr std::string_view ShopRandomUnlock = "Shop.RandomUnlock";
inline constexpr std::string_view ShopVideoAdd = "Shop.VideoAdd";
inline constexpr std::string_view LevelAwardMoney = "Level.AwardMoney";
inline constexpr std::string_view FashionSamllTitleFontSize = "Fashion.SamllTitleFontSize";

// A per-stage key for a stage number; stages outside 1..StageKeyCount use the nearest end.
// Made once for each format and stage (the body asks every frame) and kept for the program.
const std::string& StageKey(std::string_view format, int stage);

enum class ValueType { Bool, Int, Float };

// A key the game reads, what it reads it as, and the range its value must keep (none when any
// value of the type will do).
struct Key {
    std::string Name;
    ValueType Type = ValueType::Int;
    const ValueRange* Range = nullptr;
};

// Every key the game reads, the per-stage keys expanded; the config file must hold them all.
std::vector<Key> AllKeys();

}  // namespace Zandrel::ConfigKeys
