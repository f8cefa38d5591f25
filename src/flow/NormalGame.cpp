/*
 * Runs one level from load to result. Initialize opens the game and home forms and starts the
 * scene load; the load event sets the state to Loaded, and the first touch off the forms sets it
 * to Running. The player is taken up only when its show event arrives, which is also when the
 * reader reserves memory for the run. Each ending closes the game form and opens its own, and
 * Complete then unloads the level and moves on after a success.
 */
#include "flow/NormalGame.h"

#include <typeinfo>

#include "core/GameEntry.h"
#include "data/DRPlayer.h"
#include "data/DataTableHelper.h"
#include "data/EntityDataFactory.h"
#include "data/EntityExtension.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "platform/engine/Engine.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIManager.h"
#include "platform/touch/TouchInput.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerRootData.h"
#include "player/PlayerRootEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

// The player root's entity type.
constexpr int PlayerRootTypeId = 4000;
// Development shortcut: G adds this much gold.
constexpr int DeveloperGold = 100000;

// A form that does not open gives 0, which CloseFormIfOpen ignores just like the initial -1.
int OpenForm(UIFormId id, std::any userData) {
    return UIExtension::OpenUIForm(id, std::move(userData)).value_or(0);
}

}  // namespace

void NormalGame::Initialize(std::shared_ptr<GameArgs> args) {
    GameBase::Initialize(args);
    // The cast matters: std::any keeps the exact type, so the form has to ask for a GameBase
    // pointer, and a NormalGame pointer would not match.
    gameviewId = OpenForm(UIFormId::GameForm, static_cast<GameBase*>(this));
    State = GameState::Preload;
    homeviewId = OpenForm(UIFormId::HomeForm, static_cast<GameBase*>(this));
    currentLevelIndex = args->currentLevel;
    // The scene name comes either from the level table or from the number itself, so level 7 gives
    // "Level7".
    std::string sceneName = args->ReadConfigLevel
                                ? DataTableHelper::GetLevelSceneNameById(currentLevelIndex)
                                : Format("Level{0}", currentLevelIndex);
    LoadScene(sceneName, this);
    levelData = DataTableHelper::GetLevelSceneData(currentLevelIndex);
    State = GameState::Loading;
    IsSuccess = false;
}

void NormalGame::OnLoadSceneSuccess(void* /*sender*/, const GameEventArgs& /*e*/) {
    State = GameState::Loaded;
}

void NormalGame::ShowPlayerRoot() {
    int playerId = GameEntry::User().GetPlayerIdSelectedOrDefault();
    if (auto data = EntityDataFactory::PlayerRootData(PlayerRootTypeId, playerId)) {
        EntityExtension::ShowPlayerRoot(GameEntry::Entity(), data);
    }
}

void NormalGame::ShowPlayer(int targetId, PlayerRootEntity* root) {
    // Without a root and its data there is neither a player id nor a position to show the player
    // at.
    if (!root || !root->Data()) {
        return;
    }
    int playerId = root->Data()->DRPlayer->Id();
    EntityManager& entities = GameEntry::Entity();
    // The old player is hidden and forgotten before a new one is asked for, so m_Player stays null
    // until the new show event arrives.
    if (m_Player && entities.HasEntity(PlayerEntityId)) {
        entities.HideEntity(PlayerEntityId);
        m_Player = nullptr;
    }
    auto data = EntityDataFactory::PlayerEntityData(playerId, root->transform()->Position(),
                                                    targetId, root);
    if (data) {
        EntityExtension::ShowPlayer(entities, data);
    }
}

void NormalGame::OnShowEntitySuccess(void* /*sender*/, const GameEventArgs& e) {
    const auto& shown = static_cast<const ShowEntitySuccessEventArgs&>(e);
    // Exactly the player class: other entities, and other player kinds, are not the player.
    // Its type is asked first, as a cast that fails walks the entity's whole class tree.
    EntityLogic* entity = shown.Entity.Get();
    // The null test must come first, as typeid on a dereferenced null pointer throws. An exact
    // match makes the static_cast correct without a runtime check.
    if (entity && typeid(*entity) == typeid(MyPlayerEntity)) {
        auto* player = static_cast<MyPlayerEntity*>(entity);
        m_Player = player;
        PlayerEntityId = shown.EntityId;
        // Runs for each player shown, as a new player has its own lists to grow. Without a reader
        // the player still works, only with nothing reserved.
        if (LevelReader* reader = LevelReader::instance()) {
            reader->KeepRunReady(*player);
        }
    }
}

void NormalGame::OnFingerDown(const Finger& finger) {
    // The touch must neither have begun over a form nor be over one now. Once Start has set
    // Running, later touches fail the state test.
    if (State == GameState::Loaded && !finger.StartedOverGui && !finger.IsOverGui) {
        Start(nullptr);
    }
}

void NormalGame::Start(std::shared_ptr<GameArgs> /*args*/) {
    State = GameState::Running;
    CloseFormIfOpen(homeviewId);
}

void NormalGame::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    if (Engine::Current()->GetKeyboard().GetKeyDown(KeyCode::G)) {
        GameEntry::User().AddDiamond(DeveloperGold);
    }
}

std::shared_ptr<GameResultArgs> NormalGame::Result(bool success) const {
    auto result = std::make_shared<GameResultArgs>(success);
    result->currentLevel = currentLevelIndex;
    // For level 4 the result carries 4 and 5, whether or not the level was won.
    result->nextLevel = currentLevelIndex + 1;
    return result;
}

void NormalGame::Fail(std::shared_ptr<GameArgs> /*args*/) {
    CloseFormIfOpen(gameviewId);
    Game::GetInstance()->ReplayLoadScene();
    UIExtension::OpenUIForm(UIFormId::FailForm, Result(false));
    m_Player = nullptr;
}

void NormalGame::Success(std::shared_ptr<GameArgs> /*args*/) {
    CloseFormIfOpen(gameviewId);
    std::shared_ptr<GameResultArgs> result = Result(true);
    // The result must take the player before m_Player is cleared below, or the success form would
    // get null.
    result->player = m_Player.Get();
    UIExtension::OpenUIForm(UIFormId::SuccessForm, result);
    m_Player = nullptr;
}

void NormalGame::Battle(std::shared_ptr<GameArgs> /*args*/) {
    CloseFormIfOpen(gameviewId);
    // The id is kept so CloseBattleView can close the form later. Unlike the other endings,
    // m_Player stays set.
    battleViewId = OpenForm(UIFormId::BattleForm, std::make_shared<GameResultArgs>(true));
}

void NormalGame::CloseBattleView() {
    CloseFormIfOpen(battleViewId);
}

void NormalGame::Complete(std::shared_ptr<GameArgs> args) {
    // Gives null both for missing args and for args of another type, and then nothing is unloaded.
    auto result = std::dynamic_pointer_cast<GameResultArgs>(args);
    if (!result) {
        Log::Error("A level can only be completed with a game result.");
        return;
    }
    GameBase::Complete(args);
    UnloadScene(currentLevelName);
    // A failed result unloads the level but leaves the user's level as it was.
    if (result->success) {
        LoadNextLevel();
    }
    Game::GetInstance()->StopAllCor();
}

void NormalGame::LoadNextLevel() {
    GameEntry::User().AddLevel(1);
    Game::GetInstance()->PreloadScene(currentLevelIndex);
}

void NormalGame::CloseFormIfOpen(int serialId) {
    UIManager& ui = GameEntry::UI();
    // Asking the manager first makes a second close harmless, as when Success follows Battle,
    // which has closed the game form already.
    if (serialId > 0 && ui.HasUIForm(serialId)) {
        ui.CloseUIForm(serialId);
    }
}

}  // namespace Zandrel
