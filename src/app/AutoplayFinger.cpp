#include "app/AutoplayFinger.h"

#include <algorithm>
#include <cmath>

#include "app/FormFinger.h"
#include "flow/Game.h"
#include "items/CurrentPlayer.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/touch/TouchInput.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerRootEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

// The finger stays near the bottom of the screen, below any form's buttons.
constexpr float FingerY = 1000;
// A person tapping fast: 8 taps a second at most, 5 at least.
constexpr double FastestTap = 1.0 / 8;
constexpr double SlowestTap = 1.0 / 5;
// Smaller drags than this would not move a real finger.
constexpr float SmallestDrag = 1e-4f;
// Beyond the planner's view, in metres along the track.
constexpr float SurveySlack = 1;
// The privacy guide's button that accepts the terms.
constexpr const char* AgreeButton = "Agree";

template <typename Visit>
void ForEachSpline(Transform& transform, const Visit& visit) {
    if (const Spline* spline = transform.gameObject()->GetComponent<Spline>()) {
        visit(*spline);
    }
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        ForEachSpline(*transform.GetChild(i), visit);
    }
}

}  // namespace

void AutoplayFinger::Reset(Engine& engine) {
    Lift(engine.Touch());
    m_surveys.clear();
    m_planner.Reset();
    m_nextTap = 0;
    SurveyTracks(engine);
}

// Every track of the level, side roads too, is surveyed before the run: one first met in the
// run would be surveyed in a frame of play.
void AutoplayFinger::SurveyTracks(Engine& engine) {
    MyPlayerEntity* player = CurrentPlayer();
    const PlayerRootEntity* root = player ? player->Root() : nullptr;
    Scene* scene = engine.ActiveScene();
    if (!root || !scene) {
        return;
    }
    for (GameObject* object : scene->RootObjects()) {
        ForEachSpline(*object->transform(), [&](const Spline& spline) { SurveyOf(spline, *root); });
    }
}

void AutoplayFinger::Lift(TouchInput& touch) {
    if (m_down) {
        touch.FingerUp(0, {m_fingerX, FingerY});
        m_down = false;
    }
}

void AutoplayFinger::Fight(Engine& engine) {
    Lift(engine.Touch());
    const double now = engine.GetTime().TotalTime;
    if (now < m_nextTap) {
        return;
    }
    // What the battle form's attack button does.
    if (MyPlayerEntity* player = CurrentPlayer()) {
        player->Attack();
    }
    m_nextTap = now + FastestTap + (SlowestTap - FastestTap) * m_taps.NextDouble();
}

void AutoplayFinger::Frame(Engine& engine) {
    // A new record's privacy guide asks first; the mask below it keeps the finger off the track.
    if (FormFinger::CanPress(UIFormId::HomeForm, AgreeButton)) {
        Lift(engine.Touch());
        FormFinger::Press(engine, UIFormId::HomeForm, AgreeButton);
        return;
    }
    if (UIExtension::HasUIForm(UIFormId::BattleForm)) {
        Fight(engine);
        return;
    }
    MyPlayerEntity* player = CurrentPlayer();
    PlayerRootEntity* root = player ? player->Root() : nullptr;
    // Past the battle line, or dead, the run is over: a touch would only start it again.
    if (!root || !root->SplineController() || !root->SplineController()->spline ||
        player->State == PlayerState::OverBattleLine || player->State == PlayerState::Dead) {
        Lift(engine.Touch());
        return;
    }
    Run(engine, *player, *root);
}

void AutoplayFinger::Run(Engine& engine, MyPlayerEntity& player, PlayerRootEntity& root) {
    TrackSurvey& survey = SurveyOf(*root.SplineController()->spline, root);
    const Vector3 local = root.transform()->InverseTransformPoint(player.transform()->Position());
    RunnerView runner;
    runner.Distance = root.SplineController()->Position + local.z;
    runner.Lateral = local.x;
    runner.Target = root.positionOnTouch.x;
    runner.SideLimit = root.SideLimit();
    if (const CharacterController* body = player.GetCharacterController()) {
        runner.Radius = body->Radius;
    }
    runner.EnergyRoom = static_cast<float>(player.MaxEnergyCount() - player.CurrentWaterCount);
    // Only the items the planner looks at, with room to spare for rounding; those behind are
    // passed over.
    const size_t from = survey.Refresh(runner.Distance - runner.Radius - SurveySlack,
                                       runner.Distance + FingerPlanner::LookAhead + SurveySlack);
    Apply(m_planner.Plan(survey.Items(), runner, from, survey.HoldBefore(from)), root,
          engine.Touch());
}

TrackSurvey& AutoplayFinger::SurveyOf(const Spline& spline, const PlayerRootEntity& root) {
    auto found = std::find_if(m_surveys.begin(), m_surveys.end(), [&spline](const auto& survey) {
        return survey->GetSpline() == &spline;
    });
    if (found != m_surveys.end()) {
        return **found;
    }
    m_surveys.push_back(std::make_unique<TrackSurvey>(spline, root.roadWidth * 0.5f));
    return *m_surveys.back();
}

void AutoplayFinger::Apply(const FingerMove& move, const PlayerRootEntity& root,
                           TouchInput& touch) {
    if (!move.Down) {
        Lift(touch);
        return;
    }
    if (!m_down) {
        // Down over where the target is, so the finger never runs off the screen.
        m_fingerX =
            touch.ScreenSize.x * 0.5f + PlayerRootEntity::PixelsPerUnit * root.positionOnTouch.x;
        touch.FingerDown(0, {m_fingerX, FingerY});
        m_down = true;
    }
    // A knock-back ignores drags.
    if (root.IsRepel) {
        return;
    }
    const float drag = move.Lane - root.positionOnTouch.x;
    if (std::abs(drag) > SmallestDrag) {
        m_fingerX += drag * PlayerRootEntity::PixelsPerUnit;
        touch.FingerMove(0, {m_fingerX, FingerY});
    }
}

}  // namespace Zandrel
