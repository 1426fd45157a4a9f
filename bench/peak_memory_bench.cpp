// The peak resident memory of the whole built-in story, all six activities, as `orvelle play`
// plays it: the release program run in a child process, with photos at 1920×1080 and at 96×54,
// without and with its sound track (`--audio`, a WAV file beside the photos), its peak read back
// from the kernel when it ends (the figure /usr/bin/time -v gives). The baseline, measured in the
// same run, is the same program doing nothing (`orvelle --version`): its code, its shared libraries
// and its start. Megabytes here are the kilobytes /usr/bin/time -v prints, over 1,000.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/support/TempFolder.hpp"

extern char** environ;

namespace {

constexpr double kTargetMb = 24;

double megabytes(long kilobytes) {
    return static_cast<double>(kilobytes) / 1000;
}

// The peak resident set of the program run with `arguments`, in megabytes; nothing when it
// could not be started or did not end with status 0. Its output goes nowhere.
std::optional<double> peakMbOf(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(ORVELLE_PROGRAM)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, ORVELLE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return megabytes(usage.ru_maxrss);
}

// A child's peak starts from what it was started from: this process's own peak. It must stay
// below the baseline, or the figures would be this process's.
double ownPeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return megabytes(usage.ru_maxrss);
}

void BM_PeakMemoryOfTheStory(benchmark::State& state) {
    const std::string screen =
        std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const std::optional<double> baseline = peakMbOf({"--version"});
    if (!baseline) {
        state.SkipWithError("orvelle --version did not run");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        // A writable folder of its own, so that the photos go with it.
        enginetest::TempFolder data("orvelle-peak");
        std::vector<std::string> arguments{"play",
                                           "--quiet",
                                           "--strict",
                                           "--package",
                                           ORVELLE_PACKAGE_DIR,
                                           "--data",
                                           data.path().string(),
                                           "--screen",
                                           screen};
        if (state.range(2) != 0) {
            arguments.insert(arguments.end(), {"--audio", (data.path() / "track.wav").string()});
        }
        const std::optional<double> story = peakMbOf(arguments);
        if (!story) {
            state.SkipWithError("orvelle play did not pass the story");
            return;
        }
        peak = std::max(peak, *story);
    }
    if (ownPeakMb() >= *baseline) {
        state.SkipWithError("this process is larger than the baseline: the figures are its own");
        return;
    }
    state.counters["peak MB"] = peak;
    state.counters["baseline MB"] = *baseline;
    state.counters["above baseline MB"] = peak - *baseline;
    state.counters["target MB"] = kTargetMb;
}
BENCHMARK(BM_PeakMemoryOfTheStory)
    ->Args({1920, 1080, 0})
    ->Args({96, 54, 0})
    ->Args({1920, 1080, 1})
    ->Args({96, 54, 1})
    ->ArgNames({"w", "h", "audio"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
