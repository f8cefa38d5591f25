#pragma once

#include <optional>

#include "flow/GameBase.h"

namespace Zandrel {

// The one game mode: home and game forms over the level, the player shown on its track root,
// and the three endings (fail, success, battle) turned into their forms.
class NormalGame : public GameBase {
public:
    GameMode Mode() const override { return GameMode::Normal; }

    void Initialize(std::shared_ptr<GameArgs> args) override;
    void ShowPlayerRoot() override;
    void ShowPlayer(int targetId, PlayerRootEntity* root) override;
    void Start(std::shared_ptr<GameArgs> args) override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Fail(std::shared_ptr<GameArgs> args) override;
    void Success(std::shared_ptr<GameArgs> args) override;
    void Battle(std::shared_ptr<GameArgs> args) override;
    void CloseBattleView() override;
    void Complete(std::shared_ptr<GameArgs> args) override;
    void LoadNextLevel() override;

    int homeviewId = -1;
    int gameviewId = 0;
    int battleViewId = 0;

protected:
    void OnLoadSceneSuccess(void* sender, const GameEventArgs& e) override;
    void OnShowEntitySuccess(void* sender, const GameEventArgs& e) override;
    // A touch on the track, not over a form, starts a loaded level.
    void OnFingerDown(const Finger& finger) override;

private:
    static void CloseFormIfOpen(int serialId);
    std::shared_ptr<GameResultArgs> Result(bool success) const;
};

}  // namespace Zandrel
