/*
 * Plays levels in a started session frame by frame with no window, and reports how each one went.
 * RunPlay alternates WaitForLevel and PlayLevel on one LevelPlayer, then prints a summary and
 * saves. What ends a level is m_record: the event handler fills it when a success or fail form
 * opens during a session frame, and the loops look at it between frames. Every wait has a limit
 * and asks the session for an error after each frame, so a stuck or failed game ends the run
 * instead of hanging it.
 */
#include "app/LevelPlayer.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "app/AutoplayFinger.h"
#include "app/FormFinger.h"
#include "app/FormReport.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "data/DRUIForm.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "items/CurrentPlayer.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIFormEvents.h"
#include "platform/json/Json.h"
#include "player/MyPlayerEntity.h"
#include "ui/SuccessForm.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

// The frame limits below count in these steps: 120 frames are 2 s and 300 frames are 5 s.
constexpr float FrameSeconds = HeadlessFrameSeconds;
// A result form's record arrives with its opening event, a frame after it opened; a level
// scene loads within a few frames.
constexpr int MaxWaitFrames = 120;
// The button of the success and fail forms that leaves them without a video.
constexpr const char* LeaveButton = "nextBtn";
// The success form's button that asks for the rewarded video.
constexpr const char* VideoButton = "videoBtn";
// A result form fades in and shows its button a second after it opens.
constexpr int MaxLeaveFrames = 300;
// The stand-in's video plays for seconds; one still unanswered after this is given up.
constexpr double VideoWaitSeconds = 60;

// The event carries only an asset name, so the form's id is turned into one through its table row.
// A missing table or row counts as no match.
bool IsFormOf(UIFormId id, const std::string& assetName) {
    const DataTable<DRUIForm>* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    const DRUIForm* row = table ? table->GetDataRow(static_cast<int>(id)) : nullptr;
    return row && AssetUtility::GetUIFormAsset(row->AssetName) == assetName;
}

int BossHp() {
    return GameEntry::Config().GetInt(ConfigKeys::BossHp);
}

// What a level that did not start lacks; the log above names the file behind it.
std::string WhyNoLevel() {
    // WaitForLevel needs both the character and the game form, so once the character is there,
    // only the form can be missing.
    UserComponent& user = GameEntry::User();
    if (!CurrentPlayer()) {
        return Format("level {0} did not start: character {1} did not appear",
                      user.GetLevelIndexForGame(0), user.GetPlayerIdSelectedOrDefault());
    }
    return Format("level {0} did not start: its game form did not open",
                  user.GetLevelIndexForGame(0));
}

}  // namespace

LevelPlayer::LevelPlayer(GameSession& session, bool watchVideos)
    : m_session(session), m_watchVideos(watchVideos) {
    // The handler is bound to this object, which is why the class cannot be copied and must
    // unsubscribe when it ends.
    m_subscription = GameEntry::Event().Subscribe(OpenUIFormSuccessEventArgs::EventId(), this,
                                                  &LevelPlayer::OnFormOpened);
}

LevelPlayer::~LevelPlayer() {
    // The event bus is reached through GameEntry, so there is nothing to unsubscribe from once
    // that is gone.
    if (GameEntry::IsCreated()) {
        GameEntry::Event().Unsubscribe(OpenUIFormSuccessEventArgs::EventId(), m_subscription);
    }
}

void LevelPlayer::OnFormOpened(void* /*sender*/, const GameEventArgs& e) {
    const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    // The pointer form of any_cast gives null for other user data instead of throwing. The held
    // type must be exactly this shared_ptr, and copying it keeps the record alive after the event.
    const auto* record = std::any_cast<std::shared_ptr<GameResultArgs>>(&opened.UserData);
    if (record && (IsFormOf(UIFormId::SuccessForm, opened.UIFormAssetName) ||
                   IsFormOf(UIFormId::FailForm, opened.UIFormAssetName))) {
        m_record = *record;
    }
}

bool LevelPlayer::WaitForLevel(std::string& error) {
    // A frame is played before the first check, and an error in it counts before readiness does.
    for (int frame = 0; frame < MaxWaitFrames; ++frame) {
        m_session.Frame(FrameSeconds);
        if (auto failure = m_session.Error()) {
            error = *failure;
            return false;
        }
        if (CurrentPlayer() && UIExtension::HasUIForm(UIFormId::GameForm)) {
            return true;
        }
    }
    error = WhyNoLevel();
    return false;
}

std::optional<LevelResult> LevelPlayer::PlayLevel(PlayingFinger& finger, double timeout) {
    Engine& engine = m_session.GetEngine();
    const double start = engine.GetTime().TotalTime;
    // Read before the first frame, so that gold picked up on the track counts as earned in this
    // level.
    const int goldBefore = GameEntry::User().GetDiamond();
    LevelResult level;
    level.level = GameEntry::User().GetLevelIndexForGame(0);
    level.bossHp = BossHp();
    // The last level's record must go first, or the loop below would end before playing a frame.
    m_record = nullptr;
    finger.Reset(engine);
    // The finger decides before the frame that takes in its events. The frame that brings the
    // record is still followed, so the level's last values are noted.
    while (!m_record && engine.GetTime().TotalTime - start < timeout) {
        finger.Frame(engine);
        m_session.Frame(FrameSeconds);
        if (m_session.Error()) {
            return std::nullopt;
        }
        Follow(level);
    }
    // Taken before the form is left, so time spent on the result form or its video is not counted.
    level.seconds = engine.GetTime().TotalTime - start;
    if (m_record) {
        level.result = m_record->success ? "won" : "lost";
    } else {
        // Given up like a lost level, so it is played again.
        Game::GetInstance()->FailGame(nullptr);
        // Leave takes a form that is not open for one already left, so the fail form has to be
        // there first.
        if (!AwaitRecord()) {
            return std::nullopt;
        }
    }
    if (!Leave(level)) {
        return std::nullopt;
    }
    // Read only after leaving, because the success form pays on the way out: 100 before and 150
    // now make 50.
    level.gold = GameEntry::User().GetDiamond() - goldBefore;
    return level;
}

// Called after each frame of play. With no character, the values of the last frame that had one
// stay.
void LevelPlayer::Follow(LevelResult& level) const {
    const MyPlayerEntity* player = CurrentPlayer();
    if (!player) {
        return;
    }
    // Tests whether a value is held, not its size, so the first reading at the line stays even if
    // it is 0.
    if (!level.energy && player->State == PlayerState::OverBattleLine) {
        level.energy = player->CurrentWaterCount;
    }
    // Progress is the share of hit points left: 0.25 of 200 gives 50.
    level.bossHp = static_cast<int>(std::lround(player->GetBossProgress() * BossHp()));
}

bool LevelPlayer::AwaitRecord() {
    // A record already in costs no frame. Running out of frames gives false just as an error does.
    for (int frame = 0; frame < MaxWaitFrames && !m_record; ++frame) {
        m_session.Frame(FrameSeconds);
        if (m_session.Error()) {
            return false;
        }
    }
    return m_record != nullptr;
}

bool LevelPlayer::Leave(LevelResult& level) {
    // A "stopped" level was failed by PlayLevel, so it leaves through the fail form too.
    const bool won = level.result == "won";
    const UIFormId form = won ? UIFormId::SuccessForm : UIFormId::FailForm;
    if (m_watchVideos) {
        // A level not won gets a result of zeros rather than none, so its report line still has
        // the video fields.
        level.video = won ? WatchSuccessVideo(m_session) : SuccessVideoResult{};
        // A failed session also comes back as a result of zeros, so the error has to be asked for
        // separately.
        if (m_session.Error()) {
            return false;
        }
        // A paid video leaves the form by itself.
        if (level.video->paid > 0) {
            return AwaitClosed(form);
        }
    }
    return PressToLeave(form);
}

// Looks before each frame, so a form already closed costs none; a form still open after the last
// frame gives false.
bool LevelPlayer::AwaitClosed(UIFormId form) {
    for (int frame = 0; frame < MaxLeaveFrames; ++frame) {
        if (!UIExtension::HasUIForm(form)) {
            return true;
        }
        m_session.Frame(FrameSeconds);
        if (m_session.Error()) {
            return false;
        }
    }
    return false;
}

bool LevelPlayer::PressToLeave(UIFormId form) {
    Engine& engine = m_session.GetEngine();
    // The press is repeated each frame because the button is not there at first. Only the form's
    // closing ends the wait well, whatever a single press did.
    for (int frame = 0; frame < MaxLeaveFrames; ++frame) {
        if (!UIExtension::HasUIForm(form)) {
            return true;
        }
        FormFinger::Press(engine, form, LeaveButton);
        m_session.Frame(FrameSeconds);
        if (m_session.Error()) {
            return false;
        }
    }
    return false;
}

// Follows the form's own flags: Canclick turns false while the video is awaited, and isresult
// turns true once it has paid.
SuccessVideoResult WatchSuccessVideo(GameSession& session) {
    Engine& engine = session.GetEngine();
    const Time& time = engine.GetTime();
    // Unscaled time, so slowing or pausing the game does not stretch the limit. The start is a
    // copy, while time is a reference that moves on with the frames.
    const double start = time.UnscaledTotalTime;
    bool playing = false;
    while (time.UnscaledTotalTime - start < VideoWaitSeconds && !session.Error()) {
        // Looked up again each frame, since the form may close during one.
        auto* form = dynamic_cast<SuccessForm*>(UIExtension::GetUIForm(UIFormId::SuccessForm));
        if (form == nullptr) {
            return {};
        }
        // Must come before the Canclick tests, so that a paid video is not taken for one without a
        // reward. With LevelGold 50 and MutNum 3, the result is 3 and 150.
        if (form->isresult) {
            // The form paid the multiplier its pointer stood at when the video ended.
            return {form->MutNum, form->LevelGold * form->MutNum};
        }
        // Remembers that the button was once blocked, which tells a button not yet tapped from one
        // released without a reward.
        if (!form->Canclick) {
            playing = true;
        } else if (playing) {
            // Answered without a reward: the button takes taps again.
            return {};
        } else {
            FormFinger::Press(engine, UIFormId::SuccessForm, VideoButton);
        }
        session.Frame(FrameSeconds);
    }
    Log::Warning("The success video was not answered within {0} s; it paid nothing.",
                 VideoWaitSeconds);
    return {};
}

namespace {

// Whole milliseconds: fixed frames add up to times such as 2.5000001 s.
double RoundedToMilliseconds(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

void Print(const LevelResult& level, bool json) {
    // An energy never read is null in JSON and "-" in the text, so it differs from an energy of 0.
    const Json energy = level.energy ? Json(*level.energy) : Json(nullptr);
    const std::string energyText = level.energy ? std::to_string(*level.energy) : "-";
    Json line = {{"level", level.level}, {"result", level.result},
                 {"energy", energy},     {"bossHp", level.bossHp},
                 {"gold", level.gold},   {"seconds", RoundedToMilliseconds(level.seconds)}};
    std::string text =
        Format("level {0}: {1}, energy {2}, boss hp {3}, gold {4}, {5:F1} s", level.level,
               level.result, energyText, level.bossHp, level.gold, level.seconds);
    if (level.video) {
        line["multiplier"] = level.video->multiplier;
        line["paid"] = level.video->paid;
        text += Format("; video x{0}, paid {1}", level.video->multiplier, level.video->paid);
    }
    PrintReportLine(line, text, json);
}

// Each comparison adds 0 or 1, and a level has one of the three results, so won, lost and stopped
// add up to levels.
struct Tally {
    int levels = 0, won = 0, lost = 0, stopped = 0, gold = 0;

    void Add(const LevelResult& level) {
        ++levels;
        won += level.result == "won";
        lost += level.result == "lost";
        stopped += level.result == "stopped";
        gold += level.gold;
    }
};

// The totals sit under their own "summary" key, which tells this object from the level lines.
void PrintSummary(const Tally& tally, bool json) {
    PrintReportLine({{"summary",
                      {{"levels", tally.levels},
                       {"won", tally.won},
                       {"lost", tally.lost},
                       {"stopped", tally.stopped},
                       {"gold", tally.gold}}}},
                    Format("played {0} levels: {1} won, {2} lost, {3} stopped; gold {4}",
                           tally.levels, tally.won, tally.lost, tally.stopped, tally.gold),
                    json);
}

}  // namespace

int RunPlay(const CommandLine& commandLine) {
    GameSession session(HeadlessSetup(commandLine));
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "zandrel: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Declared after the session, so it is destroyed first and its reference to the session stays
    // valid.
    LevelPlayer player(session, commandLine.watchVideos);
    if (!player.WaitForLevel(error)) {
        std::fprintf(stderr, "zandrel: cannot start: %s\n", error.c_str());
        return 1;
    }
    AutoplayFinger finger(commandLine.seed);
    Tally tally;
    for (int i = 0; i < commandLine.levels; ++i) {
        std::optional<LevelResult> level = player.PlayLevel(finger, commandLine.levelTimeout);
        if (!level) {
            // PlayLevel also gives none when a form did not open or close in time; the session
            // then has no error and this text stands in.
            error = session.Error().value_or("the level's result form did not open");
        }
        // The next level is awaited only if one is due: with 3 levels, after the first and second.
        // When PlayLevel failed, WaitForLevel is not called, so the error set above is kept.
        if (!level || (i + 1 < commandLine.levels && !player.WaitForLevel(error))) {
            std::fprintf(stderr, "zandrel: cannot go on: %s\n", error.c_str());
            return 1;
        }
        Print(*level, commandLine.json);
        tally.Add(*level);
    }
    PrintSummary(tally, commandLine.json);
    if (commandLine.printForms) {
        PrintOpenForms(session.GetEngine());
    }
    return SaveAtTheEnd(session);
}

}  // namespace Zandrel
