#include "app/LevelPlayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/FormReport.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "platform/framework/Format.h"
#include "platform/json/Json.h"
#include "player/MyPlayerEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

constexpr float FrameSeconds = HeadlessFrameSeconds;

struct LevelResult {
    int level = 0;
    std::string result = "stopped";
    int energy = 0;
    int gold = 0;
    double seconds = 0;
};

// Energy at the battle line or at death: the last value seen while the character was shown.
int EnergyOf(const MyPlayerEntity* player, int last) {
    return player ? player->CurrentWaterCount : last;
}

std::string ResultOfForms() {
    if (UIExtension::HasUIForm(UIFormId::SuccessForm)) {
        return "won";
    }
    if (UIExtension::HasUIForm(UIFormId::FailForm)) {
        return "lost";
    }
    return "";
}

// Plays the level that is loaded until its result form opens or time runs out. Leaving the
// result form (as a player would) completes the level; a stopped level is completed as lost.
bool PlayLevel(GameSession& session, AutoplayFinger& finger, double timeout, LevelResult& out) {
    Engine& engine = session.GetEngine();
    double start = engine.GetTime().TotalTime;
    out.level = GameEntry::User().GetLevelIndexForGame(0);
    finger.Reset(engine);
    while (engine.GetTime().TotalTime - start < timeout) {
        GameBase* mode = Game::GetInstance()->CurrentGame();
        out.energy = EnergyOf(mode ? mode->Player() : nullptr, out.energy);
        std::string result = ResultOfForms();
        if (!result.empty()) {
            out.result = result;
            break;
        }
        finger.Frame(engine);
        session.Frame(FrameSeconds);
        if (session.Error()) {
            return false;
        }
    }
    out.seconds = engine.GetTime().TotalTime - start;
    out.gold = GameEntry::User().GetDiamond();
    // A level that did not end is given up like a lost one, so it is played again.
    if (out.result == "stopped") {
        Game::GetInstance()->FailGame(nullptr);
    }
    Game::GetInstance()->CompleteGame(std::make_shared<GameResultArgs>(out.result == "won"));
    return true;
}

// What a level that did not start lacks; the log above names the file behind it.
std::string WhyNoLevel() {
    UserComponent& user = GameEntry::User();
    GameBase* mode = Game::GetInstance()->CurrentGame();
    if (!mode || !mode->Player()) {
        return Format("level {0} did not start: character {1} did not appear",
                      user.GetLevelIndexForGame(0), user.GetPlayerIdSelectedOrDefault());
    }
    return Format("level {0} did not start: its game form did not open",
                  user.GetLevelIndexForGame(0));
}

// After a completion the next scene loads and a new mode takes over; false, with the reason,
// when that does not happen.
bool WaitForNextLevel(GameSession& session, std::string& error) {
    for (int frame = 0; frame < 120; ++frame) {
        session.Frame(FrameSeconds);
        if (auto failure = session.Error()) {
            error = *failure;
            return false;
        }
        GameBase* mode = Game::GetInstance()->CurrentGame();
        if (mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm)) {
            return true;
        }
    }
    error = WhyNoLevel();
    return false;
}

// Whole milliseconds: fixed frames add up to times such as 2.5000001 s.
double RoundedToMilliseconds(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

void Print(const LevelResult& level, bool json) {
    PrintReportLine({{"level", level.level},
                     {"result", level.result},
                     {"energy", level.energy},
                     {"gold", level.gold},
                     {"seconds", RoundedToMilliseconds(level.seconds)}},
                    Format("level {0}: {1}, energy {2}, gold {3}, {4:F1} s", level.level,
                           level.result, level.energy, level.gold, level.seconds),
                    json);
}

struct Tally {
    int levels = 0, won = 0, lost = 0, stopped = 0;

    void Add(const LevelResult& level) {
        ++levels;
        won += level.result == "won";
        lost += level.result == "lost";
        stopped += level.result == "stopped";
    }
};

void PrintSummary(const Tally& tally, int gold, bool json) {
    PrintReportLine({{"summary",
                      {{"levels", tally.levels},
                       {"won", tally.won},
                       {"lost", tally.lost},
                       {"stopped", tally.stopped},
                       {"gold", gold}}}},
                    Format("played {0} levels: {1} won, {2} lost, {3} stopped; gold {4}",
                           tally.levels, tally.won, tally.lost, tally.stopped, gold),
                    json);
}

}  // namespace

int RunPlay(const CommandLine& commandLine) {
    GameSession session(HeadlessSetup(commandLine));
    std::string error;
    if (!session.Start(error) || !WaitForNextLevel(session, error)) {
        std::fprintf(stderr, "zandrel: cannot start: %s\n", error.c_str());
        return 1;
    }
    AutoplayFinger finger(commandLine.seed);
    Tally tally;
    for (int i = 0; i < commandLine.levels; ++i) {
        LevelResult level;
        bool ok = PlayLevel(session, finger, commandLine.levelTimeout, level) &&
                  (i + 1 == commandLine.levels || WaitForNextLevel(session, error));
        if (!ok) {
            std::fprintf(stderr, "zandrel: cannot go on: %s\n",
                         session.Error().value_or(error).c_str());
            return 1;
        }
        Print(level, commandLine.json);
        tally.Add(level);
    }
    PrintSummary(tally, GameEntry::User().GetDiamond(), commandLine.json);
    if (commandLine.printForms) {
        PrintOpenForms(session.GetEngine());
    }
    return SaveAtTheEnd(session);
}

}  // namespace Zandrel
