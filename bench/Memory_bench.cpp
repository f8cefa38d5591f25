/*
 * Measures the peak memory of the game by running it as a child process, so the benchmark's own
 * memory stays out of the figure. Each iteration clears the data folder, spawns the program, waits
 * for it and reads its resource usage. A failed spawn or an unsuccessful exit ends the benchmark
 * with an error.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace Zandrel::Bench {
namespace {

// The program itself, as a person runs it: ten levels headless with the autoplay finger in a
// fresh data folder. Its peak resident memory comes from the kernel when it has exited.
void BM_TenLevelPeakMemory(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("zandrel-bench-memory-" + std::to_string(::getpid()));
    double peakMegabytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::vector<std::string> args = {ZANDREL_BINARY, "play",       "--headless", "--levels",
                                         "10",           "--seed",     "1",          "--json",
                                         "--data-dir",   data.string()};
        // These pointers lead into the strings of args, so args must stay unchanged until the
        // spawn; the list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are the child's output and error streams; discarding them keeps its
        // JSON out of the benchmark's report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start " ZANDREL_BINARY);
            break;
        }
        int status = 0;
        rusage usage{};
        // Waiting with wait4 gives the usage of this child alone. The status is examined only
        // after the wait has succeeded.
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the ten-level run failed");
            break;
        }
        // Kilobytes on Linux.
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
    }
    std::filesystem::remove_all(data);
    // Each iteration overwrites the figure, so the last successful run is reported: 204800
    // kilobytes would show as 200.
    state.counters["peak_rss_MB"] = peakMegabytes;
}
BENCHMARK(BM_TenLevelPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace Zandrel::Bench
