// Any settings file: Load never throws. A file it takes saves and loads back to the same
// settings; a file it refuses leaves the store empty and is moved aside, never deleted.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/framework/SettingStore.h"

using namespace Zandrel;
namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string Name;
    std::string Value;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries(const SettingStore& store) {
    std::vector<Entry> entries;
    for (const std::string& name : store.GetAllSettingNames()) {
        FUZZ_CHECK(store.HasSetting(name));
        entries.push_back({name, store.GetString(name, "")});
    }
    return entries;
}

// An empty folder of this process's own for one input, gone again after it.
struct ScratchFolder {
    ScratchFolder() {
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~ScratchFolder() { fs::remove_all(Path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path Path =
        fs::temp_directory_path() / ("zandrel-fuzz-settings-" + std::to_string(::getpid()));
};

size_t FileCount(const fs::path& folder) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    ScratchFolder scratch;
    const fs::path& folder = scratch.Path;
    fs::path file = folder / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    SettingStore store(file);
    if (!store.Load()) {
        FUZZ_CHECK(store.Count() == 0);
        FUZZ_CHECK(!fs::exists(file));
        FUZZ_CHECK(FileCount(folder) == 1);
        return 0;
    }
    std::vector<Entry> loaded = Entries(store);
    FUZZ_CHECK(loaded.size() == store.Count());
    for (const Entry& entry : loaded) {
        // Typed reads of text that is not of the type fall back to the default.
        (void)store.GetBool(entry.Name, false);
        (void)store.GetInt(entry.Name, 0);
        (void)store.GetFloat(entry.Name, 0.0f);
    }
    FUZZ_CHECK(store.Save());
    SettingStore reread(file);
    FUZZ_CHECK(reread.Load());
    FUZZ_CHECK(Entries(reread) == loaded);
    return 0;
}
