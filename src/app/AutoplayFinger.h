#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/FingerPlanner.h"
#include "app/PlayingFinger.h"
#include "app/TrackSurvey.h"
#include "platform/framework/Random.h"

namespace Zandrel {

class MyPlayerEntity;
class PlayerRootEntity;
class Spline;
class TouchInput;

// A built-in player for headless runs. It agrees to a new record's privacy guide, as the guide's
// mask lets nothing else through, then puts a finger on the track to start and plays as
// a decent player would (see FingerPlanner): it reads the items beside the spline the
// character runs on, steers round what hurts and toward what is worth taking, and lifts or
// holds the finger for the items that need one form. It keeps its finger on the screen: it
// goes down where the steering target is and drags as far as it wants the target to move.
// In the boss fight it lifts the finger and taps the attack button as fast as a person
// would, 5 to 8 times a second. Deterministic: it reads the scene, and its tapping rhythm
// comes from its own generator, seeded as given.
class AutoplayFinger : public PlayingFinger {
public:
    explicit AutoplayFinger(uint64_t seed = 1) : m_taps(seed) {}

    void Frame(Engine& engine) override;
    void Reset(Engine& engine) override;

private:
    // While the battle form is open: lifts the finger and taps when the next tap is due.
    void Fight(Engine& engine);
    void Run(Engine& engine, MyPlayerEntity& player, PlayerRootEntity& root);
    void Lift(TouchInput& touch);
    void Apply(const FingerMove& move, const PlayerRootEntity& root, TouchInput& touch);
    void SurveyTracks(Engine& engine);
    TrackSurvey& SurveyOf(const Spline& spline, const PlayerRootEntity& root);

    // One survey per spline run on: a fork's side road has its own.
    std::vector<std::unique_ptr<TrackSurvey>> m_surveys;
    FingerPlanner m_planner;
    bool m_down = false;
    float m_fingerX = 0;
    Random m_taps;
    double m_nextTap = 0;
};

}  // namespace Zandrel
