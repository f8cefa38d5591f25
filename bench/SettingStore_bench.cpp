#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/framework/SettingStore.h"

namespace Zandrel {
namespace {

// A store as the game leaves it: the user record as JSON text and a few options.
void FillTypicalStore(SettingStore& store) {
    std::string user =
        R"({"LevelIndex":7,"UILevelIndex":23,"GameCountFromNowOn":0,"IsNewPlayer":false,)"
        R"("PlayerIdSelected":0,"PlayerSkinInfo":[],"BagSkinInfo":[],"HatSkinInfo":[)";
    for (int id = 5001; id <= 5012; ++id) {
        user += R"({"Id":)" + std::to_string(id) +
                R"(,"UnlockType":2,"UnlockStatue":2,"Cost":300,"UnlockProgress":0},)";
    }
    user += R"({"Id":5013,"UnlockType":1,"UnlockStatue":3,"Cost":0,"UnlockProgress":100}],)"
            R"("WeaponSkinInfo":[],"ShoppingBagIdSelected":0,"ShoppingHatIdSelected":5001,)"
            R"("ShoppingWeaponIdSelected":6001,"Diamond":1250})";
    store.SetString("Setting.User", user);
    store.SetBool("Setting.MusicMuted", false);
    store.SetBool("Setting.SoundMuted", false);
    store.SetFloat("Setting.MusicVolume", 0.8f);
    store.SetFloat("Setting.SoundVolume", 0.75f);
    store.SetString("Setting.Language", "English");
}

// One Save: the whole file is written to a sibling, fsync'ed and renamed over the old one, so
// the time is mostly the disk's sync, not the formatting.
void BM_SettingStoreSave(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zandrel-bench-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    SettingStore store(folder / "settings.json");
    FillTypicalStore(store);
    for (auto _ : state) {
        if (!store.Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingStoreSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zandrel
