/*
 * Pays out what a watched video gives: gold goes through one helper that adds it to the user and
 * saves, growth goes to the current mode's character.
 */
#include "ui/VideoRewards.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "platform/framework/ConfigManager.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

namespace {

void PayAndSave(int gold) {
    UserComponent& user = GameEntry::User();
    user.AddDiamond(gold);
    user.Save(true);
}

}  // namespace

int VideoRewards::LevelGold() {
    return GameEntry::Config().GetInt(ConfigKeys::LevelAwardMoney);
}

int VideoRewards::PaySuccessVideo(int levelGold, int multiplier) {
    // An award of 50 at a multiplier of 3 pays and returns 150.
    int gold = levelGold * multiplier;
    PayAndSave(gold);
    return gold;
}

bool VideoRewards::GrantGrowthVideo() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    // With no mode running there is no character to ask for either.
    MyPlayerEntity* player = mode ? mode->Player() : nullptr;
    if (!player) {
        return false;
    }
    player->Growup();
    return true;
}

void VideoRewards::PayShopVideo(int gold) {
    PayAndSave(gold);
}

}  // namespace Zandrel
