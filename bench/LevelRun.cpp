/*
 * Drives one level of the game headless, frame by frame, for the benchmarks. The constructor only
 * makes a data folder; Start writes the saved record there, creates the session on it and runs
 * frames until the level is ready. Until Start has created the session, Frame and Seconds have
 * nothing to work on. The phase is not stored but read from the open forms and the current game,
 * which are reached through global state rather than through the run.
 */
#include "LevelRun.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "platform/framework/DataDirectory.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel::Bench {

namespace {

// Loading the scene and showing the player take a few frames.
constexpr int MaxReadyFrames = 120;

// The process id keeps concurrent programs apart and the counter keeps runs within one program
// apart. Clearing first matters because a process id can come round again and an earlier folder
// may remain.
std::filesystem::path FreshDataDir() {
    static std::atomic<int> made{0};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zandrel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The saved game of a player who has come as far as the level.
void WriteRecordAt(const std::filesystem::path& dataDir, int level) {
    // The record is JSON text held inside a JSON string, hence the escaped quotes. The temporary
    // stream closes at the end of the statement, so the file is complete before the session
    // starts.
    std::ofstream(dataDir / SettingsFileName) << R"({"Setting.User": "{\"LevelIndex\":)" << level
                                              << R"(,\"UILevelIndex\":)" << level << R"(}"})";
}

bool LevelReady() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm);
}

}  // namespace

LevelRun::LevelRun(int level, uint64_t seed)
    : m_level(level), m_seed(seed), m_dataDir(FreshDataDir()), m_finger(seed) {}

LevelRun::~LevelRun() {
    // Members are destroyed only after this body, so the session is ended by hand before its
    // folder goes.
    m_session.reset();
    std::filesystem::remove_all(m_dataDir);
}

bool LevelRun::Start(std::string& error) {
    WriteRecordAt(m_dataDir, m_level);
    GameSession::Setup setup{ZANDREL_DEFAULT_ASSETS, m_dataDir, m_seed, FrameSeconds};
    m_session = std::make_unique<GameSession>(setup);
    if (!m_session->Start(error)) {
        return false;
    }
    // Readiness is tested before each frame, so 120 frames, or two seconds of game time, are the
    // most it waits.
    for (int frame = 0; frame < MaxReadyFrames && !LevelReady(); ++frame) {
        m_session->Frame(FrameSeconds);
        if (auto failure = m_session->Error()) {
            error = *failure;
            return false;
        }
    }
    if (!LevelReady()) {
        error = "level " + std::to_string(m_level) + " did not become ready";
        return false;
    }
    m_finger.Reset(m_session->GetEngine());
    m_readyAt = m_session->GetEngine().GetTime().TotalTime;
    return true;
}

void LevelRun::Frame() {
    m_finger.Frame(m_session->GetEngine());
    m_session->Frame(FrameSeconds);
}

Phase LevelRun::CurrentPhase() const {
    // Order matters: a result form outranks an open battle form, and both outrank the game's own
    // state.
    if (UIExtension::HasUIForm(UIFormId::SuccessForm) ||
        UIExtension::HasUIForm(UIFormId::FailForm)) {
        return Phase::Ended;
    }
    if (UIExtension::HasUIForm(UIFormId::BattleForm)) {
        return Phase::Battle;
    }
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode && mode->State == GameState::Running ? Phase::Running : Phase::Waiting;
}

double LevelRun::Seconds() const {
    return m_session->GetEngine().GetTime().TotalTime - m_readyAt;
}

bool PlayUntil(LevelRun& run, Phase phase, double maxSeconds) {
    // The limit counts from the present moment, not from the level's start.
    const double end = run.Seconds() + maxSeconds;
    while (run.CurrentPhase() != phase && run.CurrentPhase() != Phase::Ended &&
           run.Seconds() < end) {
        run.Frame();
    }
    // Asking for Ended itself yields true once a result form shows.
    return run.CurrentPhase() == phase;
}

}  // namespace Zandrel::Bench
