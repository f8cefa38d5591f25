#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "platform/framework/Log.h"

namespace Zandrel::Bench {

// Silences the game's log for as long as it lives, so a benchmark prints only its figures.
class QuietLog {
public:
    QuietLog() : m_previous(Log::SetSink([](LogLevel, std::string_view) {})) {}
    ~QuietLog() { Log::SetSink(m_previous); }

private:
    LogSink m_previous;
};

// What a frame of a level is doing, as a player would see it.
enum class Phase { Waiting, Running, Battle, Ended };

// The shipped game, headless at 60 frames a second, started from a saved record that stands at
// one level, in a data folder of its own that goes with it; the autoplay finger plays.
class LevelRun {
public:
    LevelRun(int level, uint64_t seed = 1);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Starts the session and waits for the level to be ready for the finger; false, with the
    // reason, when it is not.
    bool Start(std::string& error);
    // The finger's decision, then one frame of the session.
    void Frame();
    // Of the frame that comes next.
    Phase CurrentPhase() const;
    // Game time since the level was ready.
    double Seconds() const;
    GameSession& Session() { return *m_session; }

    static constexpr float FrameSeconds = 1.0f / 60.0f;

private:
    int m_level;
    uint64_t m_seed;
    std::filesystem::path m_dataDir;
    std::unique_ptr<GameSession> m_session;
    AutoplayFinger m_finger;
    double m_readyAt = 0;
};

// Plays frames until the phase is reached (or the level ends); false when it did not come
// within the game time given.
bool PlayUntil(LevelRun& run, Phase phase, double maxSeconds);

}  // namespace Zandrel::Bench
