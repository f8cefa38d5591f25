/*
 * Loads the config, data tables and dictionary at start-up and refuses to go on when a row, id or
 * number the game depends on is missing or out of range. Each table is loaded with a check for its
 * single rows; once all are in, further checks read them back through GameEntry to compare rows
 * and follow ids. A failing step writes its message into the shared error string and returns
 * false, and chains of && and || stop there. The tables must be loaded before the later checks,
 * which use them without testing for null.
 */
#include "data/DataLoader.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "data/DREntity.h"
#include "data/DRLevel.h"
#include "data/DRMusic.h"
#include "data/DRPlayer.h"
#include "data/DRSceneTheme.h"
#include "data/DRShopHat.h"
#include "data/DRShopWeapon.h"
#include "data/DRSound.h"
#include "data/DRUIForm.h"
#include "data/DRUISound.h"
#include "data/DRWaterLevel.h"
#include "data/DefaultIds.h"
#include "data/ValueRanges.h"
#include "platform/engine/Color.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataRowReaders.h"
#include "platform/framework/DataTableLoader.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/text/Utf8.h"

namespace Zandrel {

namespace {

constexpr std::string_view ConfigName = "DefaultConfig";

// Ids the code asks for by number.
constexpr int RunMusicId = 10000;
// CheckRequiredRows fails the load if the Sound table lacks one of these, so a new id used by
// number in the code should be added here too.
constexpr std::array RequiredSoundIds = {1017, 1018};
constexpr std::array RequiredEntityIds = {4000, 2000, 3001, 3004, 3005, 3006,
                                          3007, 3008, 3009, 3010, 3011, 3012};
// Every UIFormId value but Undefined.
constexpr std::array RequiredUIFormIds = {1,   100, 101, 102, 103, 104, 105, 106, 107,
                                          108, 109, 110, 111, 112, 113, 114, 115};

// Records and logs a failure in one place; the constant false lets a caller return the result
// directly.
template <typename... Args>
bool Fail(std::string& error, std::string_view format, const Args&... args) {
    error = Format(format, args...);
    // The message is passed as an argument, not as the format, so braces that came from a file are
    // not taken for placeholders.
    Log::Error("{0}", error);
    return false;
}

bool LoadConfig(std::string& error) {
    std::string asset = AssetUtility::GetConfigAsset(ConfigName, false);
    std::string text;
    std::string reason;
    // The order matters: the text is parsed only after it was read, and whichever call fails
    // supplies the reason for the message.
    if (!GameEntry::Resource().ReadText(asset, text, reason) ||
        !GameEntry::Config().LoadConfig(text, asset, reason)) {
        return Fail(error, "Can not load config '{0}' from '{1}' with error message '{2}'.",
                    ConfigName, asset, reason);
    }
    return true;
}

// Empty, or why the value is outside the range.
template <typename N>
std::string OutOfRange(std::string_view field, N value, const ValueRange& range) {
    // Widening to double lets one range type serve both int and float columns, and no int loses
    // digits on the way.
    if (range.Contains(static_cast<double>(value))) {
        return {};
    }
    // The limits are printed without decimals; the test above uses them unrounded.
    return Format("{0} is {1}; {2} must be {3:F0} to {4:F0}", field, value, range.What, range.Min,
                  range.Max);
}

// The list is built before the call, so all the checks in it have run and this only picks the
// first that complained. Given an empty text, "a" and "b" it returns "a"; an empty result means no
// problem was found.
std::string FirstProblem(std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// The numbers of a row that the game counts with, moves at, charges or plays at.
std::string CheckPlayer(const DRPlayer& row) {
    // A row with both a bad MoveSpeed and a bad MaxBubbleNum reports MoveSpeed, the earlier entry.
    // EntityId is left to CheckRequiredRows, which can look in the Entity table.
    return FirstProblem({OutOfRange("MoveSpeed", row.MoveSpeed, ValueRanges::Speed),
                         OutOfRange("InitBubbleNum", row.InitBubbleNum, ValueRanges::Count),
                         OutOfRange("MaxBubbleNum", row.MaxBubbleNum, ValueRanges::Count)});
}

// Names from the tables end up in asset paths.
std::string UnsafeName(std::string_view field, const std::string& name) {
    std::string why;
    if (ResourceRoot::IsSafeAssetName(name, why)) {
        return {};
    }
    // The name goes through PrintableText because text that has just failed the check is about to
    // be logged.
    return Format("{0} '{1}' is not a safe asset name: {2}", field, PrintableText(name), why);
}

std::string NotAColour(std::string_view field, const std::string& text) {
    // Only whether the text parses matters here; the colour is dropped and the row keeps its text.
    if (Color::FromHex(text)) {
        return {};
    }
    return Format("{0} '{1}' is not a web colour such as #8FD3F4", field, PrintableText(text));
}

// Looks at one row alone. Rules that compare stages, and the rule that Hp is above 0, are left to
// CheckWaterLevels.
std::string CheckWaterLevel(const DRWaterLevel& row) {
    return FirstProblem({OutOfRange("LevelUpCost", row.LevelUpCost, ValueRanges::Count),
                         NotAColour("TitleColor", row.TitleColor),
                         OutOfRange("Attack", row.Attack, ValueRanges::Count),
                         OutOfRange("Hp", row.Hp, ValueRanges::Count)});
}

std::string CheckSceneTheme(const DRSceneTheme& row) {
    return FirstProblem({NotAColour("CameraColor", row.CameraColor),
                         NotAColour("FogColor", row.FogColor),
                         OutOfRange("FogDensity", row.FogDensity, ValueRanges::FogDensity)});
}

// Takes the base type so that the hat and weapon tables can share it.
std::string CheckShopItem(const DRShopItem& row) {
    return OutOfRange("UnLockValue", row.UnLockValue, ValueRanges::Price);
}

std::string CheckSound(const DRSound& row) {
    return FirstProblem({UnsafeName("AssetName", row.AssetName),
                         OutOfRange("Volume", row.Volume, ValueRanges::Volume)});
}

// Same two checks as CheckSound, written again because the two row types share no base that holds
// these fields.
std::string CheckUISound(const DRUISound& row) {
    return FirstProblem({UnsafeName("AssetName", row.AssetName),
                         OutOfRange("Volume", row.Volume, ValueRanges::Volume)});
}

// A row whose one checked cell is the name of an asset.
template <class T, std::string T::*Name>
std::string CheckAssetName(const T& row) {
    // Name is a member pointer fixed at compile time, so each instance is a plain function that
    // LoadTables can pass as the check for entities, music and forms.
    return UnsafeName("AssetName", row.*Name);
}

std::string CheckLevel(const DRLevel& row) {
    return UnsafeName("SceneName", row.SceneName);
}

// Used for loading and again in the later checks, so their messages name the file the table was
// read from.
std::string TableFile(std::string_view name) {
    return AssetUtility::GetDataTableAsset(name, false);
}

template <class T>
bool LoadTable(std::string_view name, GameDataCounts& counts, std::string& error,
               const DataRowCheck<T>& check = {}) {
    std::string asset = TableFile(name);
    // The table is created in the manager before its file is read, so it already exists there if
    // reading or parsing then fails.
    DataTable<T>& table = GameEntry::DataTable().CreateDataTable<T>(std::string(name));
    std::string text;
    std::string reason;
    // The row check is handed to the parser, so a row it rejects ends the load with that reason in
    // the message.
    if (!GameEntry::Resource().ReadText(asset, text, reason) ||
        !LoadDataTable(table, text, asset, reason, check)) {
        return Fail(error, "Can not load data table '{0}' from '{1}' with error message '{2}'.",
                    name, asset, reason);
    }
    // Recorded only after a successful load, so a failing table leaves no entry in the counts.
    counts.Tables.push_back({std::string(name), table.Count()});
    return true;
}

// Runs from left to right and stops at the first table that fails, so the ones after it are not
// created. No row check here looks into another table; links such as a player's EntityId wait
// until all are loaded.
bool LoadTables(GameDataCounts& counts, std::string& error) {
    return LoadTable<DREntity>("Entity", counts, error,
                               CheckAssetName<DREntity, &DREntity::AssetName>) &&
           LoadTable<DRLevel>("Level", counts, error, CheckLevel) &&
           LoadTable<DRMusic>("Music", counts, error,
                              CheckAssetName<DRMusic, &DRMusic::AssetName>) &&
           LoadTable<DRPlayer>("Player", counts, error, CheckPlayer) &&
           LoadTable<DRSceneTheme>("SceneTheme", counts, error, CheckSceneTheme) &&
           LoadTable<DRShopHat>("ShopHat", counts, error, CheckShopItem) &&
           LoadTable<DRShopWeapon>("ShopWeapon", counts, error, CheckShopItem) &&
           LoadTable<DRSound>("Sound", counts, error, CheckSound) &&
           LoadTable<DRUIForm>("UIForm", counts, error,
                               CheckAssetName<DRUIForm, &DRUIForm::AssetName>) &&
           LoadTable<DRUISound>("UISound", counts, error, CheckUISound) &&
           LoadTable<DRWaterLevel>("WaterLevel", counts, error, CheckWaterLevel);
}

// The path follows the language set at the time of the call, so the language has to be chosen
// before the game data is loaded.
std::string DictionaryAsset() {
    return AssetUtility::GetDictionaryAsset(GameEntry::Localization().Language(),
                                            DataLoader::DictionaryName, false);
}

bool LoadDictionary(GameDataCounts& counts, std::string& error) {
    std::string asset = DictionaryAsset();
    std::string text;
    std::string reason;
    if (!GameEntry::Resource().ReadText(asset, text, reason) ||
        !GameEntry::Localization().LoadDictionary(text, asset, reason)) {
        return Fail(error, "Can not load dictionary '{0}' from '{1}' with error message '{2}'.",
                    DataLoader::DictionaryName, asset, reason);
    }
    // Taken from the manager after the load, not worked out from the text.
    counts.DictionaryEntries = GameEntry::Localization().Count();
    return true;
}

// Dereferences the result without a test, so call it only after LoadTables has succeeded.
template <class T>
const DataTable<T>& Table() {
    return *GameEntry::DataTable().GetDataTable<T>();
}

// The level flow walks ids 1, 2, ... and the user record plays past the last one by drawing
// from 2..N, so it needs at least two.
bool CheckLevels(std::string& error) {
    const DataTable<DRLevel>& levels = Table<DRLevel>();
    int count = static_cast<int>(levels.Count());
    if (count < 2) {
        return Fail(error, "{0}: Data table 'Level' needs at least 2 rows, it has {1}.",
                    TableFile("Level"), count);
    }
    // As many ids as there are rows must all be found. Three rows with the ids 1, 2 and 4 give a
    // count of 3 and fail at id 3.
    for (int id = 1; id <= count; ++id) {
        if (!levels.HasDataRow(id)) {
            return Fail(error,
                        "{0}: Data table 'Level' must hold the ids 1 to {1}; id {2} is missing.",
                        TableFile("Level"), count, id);
        }
    }
    return true;
}

const DRWaterLevel* FindStage(int stage) {
    auto rows = Table<DRWaterLevel>().GetDataRows(
        [stage](const DRWaterLevel& row) { return row.LevelIndex == stage; });
    // Null tells the caller that the stage is missing; if several rows share a stage, the first
    // one is used.
    return rows.empty() ? nullptr : rows.front();
}

// The player picks its stage by comparing its energy with the costs in stage order, divides
// by the last cost for its progress and by the stage's Hp in the boss fight.
bool CheckWaterLevels(std::string& error) {
    int count = static_cast<int>(Table<DRWaterLevel>().Count());
    const DRWaterLevel* previous = nullptr;
    // Counting up to the number of rows also exposes duplicates: rows with LevelIndex 1, 1 and 2
    // give a count of 3, and stage 3 is then not found.
    for (int stage = 1; stage <= count; ++stage) {
        const DRWaterLevel* row = FindStage(stage);
        if (row == nullptr) {
            return Fail(error, "{0}: Data table 'WaterLevel' has no row for stage {1} of 1 to {2}.",
                        TableFile("WaterLevel"), stage, count);
        }
        // Equal costs fail as well: with costs 5, 10 and 10 the load stops at stage 3. Stage 1 has
        // no earlier stage to compare with.
        if (previous != nullptr && row->LevelUpCost <= previous->LevelUpCost) {
            return Fail(error,
                        "{0}: Data table 'WaterLevel' stage {1} (row {2}) has LevelUpCost {3}, "
                        "which does not rise above stage {4}'s {5}.",
                        TableFile("WaterLevel"), stage, row->Id(), row->LevelUpCost, stage - 1,
                        previous->LevelUpCost);
        }
        // The row check held Hp only against the Count range; here 0 itself is ruled out, because
        // Hp is a divisor.
        if (row->Hp <= 0) {
            return Fail(error,
                        "{0}: Data table 'WaterLevel' stage {1} (row {2}) has Hp {3}; it must be "
                        "above 0.",
                        TableFile("WaterLevel"), stage, row->Id(), row->Hp);
        }
        previous = row;
    }
    // After the loop previous is the last stage, or null if the table is empty and the loop never
    // ran. Only this last cost is a divisor, so an earlier cost of 0 is not rejected here.
    if (previous == nullptr || previous->LevelUpCost <= 0) {
        return Fail(error,
                    "{0}: Data table 'WaterLevel' needs a last stage with a LevelUpCost above 0.",
                    TableFile("WaterLevel"));
    }
    return true;
}

// T picks the table that is searched while tableName only goes into the message, so the two must
// be given as a matching pair.
template <class T>
bool RequireRow(std::string_view tableName, int id, std::string_view purpose, std::string& error) {
    if (!Table<T>().HasDataRow(id)) {
        return Fail(error, "{0}: Data table '{1}' has no row {2} ({3}).", TableFile(tableName),
                    tableName, id, purpose);
    }
    return true;
}

bool CheckRequiredRows(std::string& error) {
    // Once ok is false, the && in the loops below skips each further RequireRow. The loops run out
    // without work, and error keeps the message of the first missing row.
    bool ok =
        RequireRow<DRPlayer>("Player", DefaultPlayerId, "the default character", error) &&
        RequireRow<DRShopHat>("ShopHat", DefaultHatId, "the default hat", error) &&
        RequireRow<DRShopWeapon>("ShopWeapon", DefaultWeaponId, "the default weapon", error) &&
        RequireRow<DRMusic>("Music", RunMusicId, "the music of a run", error);
    for (int id : RequiredSoundIds) {
        ok = ok && RequireRow<DRSound>("Sound", id, "a sound the game plays", error);
    }
    for (int id : RequiredEntityIds) {
        ok = ok && RequireRow<DREntity>("Entity", id, "an entity type the game shows", error);
    }
    // These ids come from the Player table rather than a fixed list, so adding a player row also
    // demands that its entity exists.
    for (const auto& player : Table<DRPlayer>().GetAllDataRows()) {
        ok = ok && RequireRow<DREntity>("Entity", player->EntityId,
                                        Format("the model of player {0}", player->Id()), error);
    }
    // The list is written out by hand, so a new UIFormId value is checked only once it is added to
    // RequiredUIFormIds.
    for (int id : RequiredUIFormIds) {
        ok = ok && RequireRow<DRUIForm>("UIForm", id, "a UIFormId value", error);
    }
    return ok;
}

// The number the text reads as (a boolean as 0 or 1); none when it is not of the type.
std::optional<double> ReadConfigValue(std::string_view text, ConfigKeys::ValueType type) {
    // All three types end up as a double so that CheckConfigValue needs just one range test; a
    // double holds any int or float exactly.
    switch (type) {
        case ConfigKeys::ValueType::Bool:
            if (std::optional<bool> value = ParseBool(text)) {
                return *value ? 1 : 0;
            }
            // Without this return, text that is no boolean would drop into the integer case and
            // could pass as a number.
            return std::nullopt;
        case ConfigKeys::ValueType::Int:
            if (std::optional<int> value = ParseInt(text)) {
                return *value;
            }
            return std::nullopt;
        case ConfigKeys::ValueType::Float:
            if (std::optional<float> value = ParseFloat(text)) {
                return *value;
            }
            return std::nullopt;
    }
    // Reached only for a type outside the three cases, which then counts as unreadable.
    return std::nullopt;
}

// Completes the words "which is not" in CheckConfigValue's message, so each phrase has to read on
// from them.
const char* TypeWord(ConfigKeys::ValueType type) {
    switch (type) {
        case ConfigKeys::ValueType::Bool:
            return "True or False";
        case ConfigKeys::ValueType::Int:
            return "an integer";
        case ConfigKeys::ValueType::Float:
            return "a number";
    }
    return "";
}

// The value reads as what the game reads it as, within the key's range.
bool CheckConfigValue(const ConfigManager& config, const ConfigKeys::Key& key, std::string& error) {
    // CheckConfig calls this only after HasConfig has found the key, so the fallback is not
    // expected to be used.
    const std::string text = config.GetText(key.Name).value_or("");
    const std::string location = config.GetLocation(key.Name);
    const std::optional<double> value = ReadConfigValue(text, key.Type);
    if (!value) {
        return Fail(error, "{0}: config '{1}' is '{2}', which is not {3}.", location, key.Name,
                    PrintableText(text), TypeWord(key.Type));
    }
    // A key without a range passes as soon as its text parses. The number is compared, but the
    // message shows the text as it was written.
    if (key.Range && !key.Range->Contains(*value)) {
        return Fail(error, "{0}: config '{1}' is {2}; {3} must be {4:F0} to {5:F0}.", location,
                    key.Name, text, key.Range->What, key.Range->Min, key.Range->Max);
    }
    return true;
}

bool CheckConfig(std::string& error) {
    const ConfigManager& config = GameEntry::Config();
    std::string asset = AssetUtility::GetConfigAsset(ConfigName, false);
    for (const ConfigKeys::Key& key : ConfigKeys::AllKeys()) {
        // Presence is tested first so that a missing key gets its own message instead of being
        // reported as a badly written value.
        if (!config.HasConfig(key.Name)) {
            return Fail(error, "Config '{0}' is missing from '{1}'.", key.Name, asset);
        }
        if (!CheckConfigValue(config, key, error)) {
            return false;
        }
    }
    // The battle form divides by it.
    int bossHp = config.GetInt(ConfigKeys::BossHp);
    // Tested apart from the key's range, since a range that included 0 would still let a zero
    // divisor through.
    if (bossHp <= 0) {
        return Fail(error, "{0}: config '{1}' is {2}; it must be above 0.",
                    config.GetLocation(ConfigKeys::BossHp), ConfigKeys::BossHp, bossHp);
    }
    return true;
}

bool CheckGameData(std::string& error) {
    // The four checks do not rely on each other, so their order decides only which problem is
    // reported first.
    return CheckLevels(error) && CheckWaterLevels(error) && CheckRequiredRows(error) &&
           CheckConfig(error);
}

// A stage title the dictionary lacks is shown as its key; the game still plays.
void WarnOfMissingTitles() {
    // Needs the dictionary, so it runs after LoadDictionary. Unlike the checks above it goes
    // through all the rows and warns about each missing title, since none of them stops the load.
    for (const auto& row : Table<DRWaterLevel>().GetAllDataRows()) {
        if (!GameEntry::Localization().HasRawString(row->LevelTitle)) {
            Log::Warning(
                "{0}: no text for '{1}', the title of growth stage {2}; the key is shown "
                "instead.",
                DictionaryAsset(), PrintableText(row->LevelTitle), row->LevelIndex);
        }
    }
}

}  // namespace

bool DataLoader::LoadGameData(std::string& error) {
    // For callers that do not want the counts: they are gathered in a local and dropped.
    GameDataCounts counts;
    return LoadGameData(error, counts);
}

bool DataLoader::LoadGameData(std::string& error, GameDataCounts& counts) {
    // Clears what an earlier call left, as LoadTable appends to the list and would otherwise add
    // the tables a second time.
    counts = {};
    // The dictionary comes last, so a problem in the config or tables is reported before its file
    // is read.
    if (!LoadConfig(error) || !LoadTables(counts, error) || !CheckGameData(error) ||
        !LoadDictionary(counts, error)) {
        return false;
    }
    WarnOfMissingTitles();
    // Set only on success: after a failure this is still 0, while Tables may list those that
    // loaded before the stop.
    counts.ConfigKeys = GameEntry::Config().Count();
    return true;
}

}  // namespace Zandrel
