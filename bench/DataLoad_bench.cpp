#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/GameEntry.h"
#include "data/DataLoader.h"
#include "flow/GameComponents.h"
#include "platform/framework/Log.h"

namespace Zandrel {
namespace {

// Start-up loading of the shipped config, tables and dictionary from the repo's assets. Each
// run needs a fresh hub, since loading the config twice into one is refused as repeated keys.
void BM_LoadGameData(benchmark::State& state) {
    LogSink previous = Log::SetSink([](LogLevel, std::string_view) {});
    // Never written by the load; only a place for the hub's settings store to point at.
    std::filesystem::path settings = std::filesystem::temp_directory_path() /
                                     ("zandrel-bench-" + std::to_string(::getpid())) /
                                     "settings.json";
    GameComponents::Setup setup{ZANDREL_DEFAULT_ASSETS, settings};
    for (auto _ : state) {
        GameComponents::Create(setup);
        std::string error;
        if (!DataLoader::LoadGameData(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    GameComponents::Destroy();
    Log::SetSink(previous);
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zandrel
