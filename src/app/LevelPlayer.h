#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/framework/EventBus.h"
#include "ui/UIFormId.h"

namespace Zandrel {

class GameResultArgs;
class GameSession;
class PlayingFinger;

// What watching the success video paid: the award times the multiplier; both 0 when nothing
// was paid.
struct SuccessVideoResult {
    int multiplier = 0;
    int paid = 0;
};

// At a won level, with its success form open: taps the form's video button as a player would
// and plays frames until the plug-ins answer (a minute of real time at most). A watched video
// is paid by the form, at the multiplier its swinging pointer shows then; the form then
// completes the level by itself.
SuccessVideoResult WatchSuccessVideo(GameSession& session);

// How one level went.
struct LevelResult {
    int level = 0;
    // "won", "lost", or "stopped" when it did not end in time and was given up.
    std::string result = "stopped";
    // The character's energy at the battle line; none when the run ended before it.
    std::optional<int> energy;
    // What was left of the boss's hit points.
    int bossHp = 0;
    // Gold earned in the level: money on the track and what the success form paid.
    int gold = 0;
    double seconds = 0;
    // With --watch-videos: what the success video paid (nothing when the level was not won).
    std::optional<SuccessVideoResult> video;
};

// Plays a session's levels one after another from the saved record, and leaves each result
// form as a player would: it taps the form's leave button, so the success form pays its flat
// reward and hands its record to CompleteGame and the fail form hands its record on. With
// watchVideos, a won level's success video is watched instead and the form, having paid it,
// hands the record on; a video that paid nothing is followed by the leave button. So a
// won level advances and a lost one is played again.
class LevelPlayer {
public:
    // The session must have started.
    LevelPlayer(GameSession& session, bool watchVideos);
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // Waits until the next level is ready to play; false, with the reason, when it does not
    // come.
    bool WaitForLevel(std::string& error);
    // Plays the ready level with the finger until its result form opens or timeout seconds of
    // game time pass (then it is given up like a lost one), and leaves the form. None when the
    // session fails.
    std::optional<LevelResult> PlayLevel(PlayingFinger& finger, double timeout);

private:
    void OnFormOpened(void* sender, const GameEventArgs& e);
    void Follow(LevelResult& level) const;
    // Frames until the result form's record is in; false when the session fails.
    bool AwaitRecord();
    // Leaves the result form as the player would; false when the session fails or the form
    // does not let go.
    bool Leave(LevelResult& level);
    // Taps the form's leave button until the form hands its record on and closes.
    bool PressToLeave(UIFormId form);
    // Plays frames until the form has closed by itself.
    bool AwaitClosed(UIFormId form);

    GameSession& m_session;
    bool m_watchVideos;
    EventSubscription m_subscription = 0;
    // The record the result form of the level being played was opened with.
    std::shared_ptr<GameResultArgs> m_record;
};

// `zandrel play`: plays levels from the saved record with the autoplay finger and prints one
// line per level (or one JSON object with --json) and a summary. Returns the exit code.
int RunPlay(const CommandLine& commandLine);

}  // namespace Zandrel
