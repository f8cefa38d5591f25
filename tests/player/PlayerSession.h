#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/FormFinger.h"
#include "app/GameSession.h"
#include "data/GameDataFixture.h"
#include "flow/Game.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerRootEntity.h"

namespace Zandrel::TestSupport {

// The shipped game, headless, with the first level loaded and the player standing at the
// start of its track; frames are 1/60 s.
class PlayerSession : public GameDataFixture {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetUp() override {
        GameDataFixture::SetUp();
        GameSession::Setup setup{SessionAssets(), AssetsDir().parent_path() / "data", 7,
                                 FrameSeconds};
        m_session = std::make_unique<GameSession>(setup);
        std::string error;
        ASSERT_TRUE(m_session->Start(error)) << error;
        RunFrames(5);
        ASSERT_NE(Player(), nullptr);
        ASSERT_NE(Root(), nullptr);
        // A new record's privacy guide lies over the level, and its mask takes every touch.
        if (AnswersThePrivacyGuide() &&
            FormFinger::Press(GetEngine(), UIFormId::HomeForm, "Agree")) {
            RunFrames(1);
        }
    }

    // Whether the set-up agrees to the privacy guide, as a player does before playing.
    virtual bool AnswersThePrivacyGuide() const { return true; }

    // The content the session plays: the shipped assets, or a copy in AssetsDir that a test
    // has changed.
    virtual std::filesystem::path SessionAssets() {
        return std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets";
    }

    void TearDown() override {
        m_session.reset();
        GameDataFixture::TearDown();
    }

    // A frame that ends in a session error stops the test there, with the error as its
    // failure: an ASSERT here would leave only this helper and let the test go on.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_session->Frame(FrameSeconds);
            if (std::optional<std::string> error = m_session->Error()) {
                throw std::runtime_error("the game session failed: " + *error);
            }
        }
    }

    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }

    MyPlayerEntity* Player() const { return Game::GetInstance()->CurrentGame()->Player(); }
    PlayerRootEntity* Root() const { return Player()->Root(); }
    Engine& GetEngine() { return m_session->GetEngine(); }

    // Starts the run as the user does: a finger down on the track, lifted at once.
    void StartRun() {
        GetEngine().Touch().FingerDown(1, {360, 900});
        GetEngine().Touch().FingerUp(1, {360, 900});
        RunFrames(1);
    }

    // A trigger box on the track carrying the behaviour T.
    template <typename T>
    T* AddItem(Vector3 position, Vector3 size = Vector3::One()) {
        GameObject* object = GetEngine().CreateGameObject("TestItem");
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<Collider>();
        collider->Type = ColliderType::Box;
        collider->Size = size;
        collider->IsTrigger = true;
        return object->AddComponent<T>();
    }

    std::unique_ptr<GameSession> m_session;
};

}  // namespace Zandrel::TestSupport
