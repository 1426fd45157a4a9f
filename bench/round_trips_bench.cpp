// A long session: trips between the hub and each activity in turn. The resident memory after
// the first round (one trip to each) is the reference; 200 and 1,000 trips later it should
// have grown by no more than a one-off slack, the same at both.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <array>
#include <fstream>
#include <string_view>

#include "app/StartHook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/scene/Director.hpp"
#include "host/Device.hpp"

namespace {

struct Activity {
    std::string_view tile;
    std::string_view sceneClass;
    std::string_view home = "homeButton";
};

constexpr std::array<Activity, 5> kActivities{
    {{"dressDesigning", "GamePlaySceneGrownDesign", "home"},
     {"brideDressUp", "GamePlaySceneDressUp"},
     {"makeUp", "GamePlaySceneMakeUp"},
     {"cakeDecoration", "GamePlaySceneCake"},
     {"groomDressup", "GamePlaySceneDressUp1"}}};

constexpr int kTrips = 1000;

// The process's resident set in kilobytes.
double residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

class Session {
  public:
    Session()
        : device_({.startHook = &createGameApplication,
                   .package = ORVELLE_PACKAGE_DIR,
                   .writableFolder = {},
                   .screen = {1920, 1080},
                   .strict = true}) {
        device_.launch();
        reach("MainMenu");
        device_.tap("playBtn");
        reach("GamePlaySceneSelection");
    }

    // Into the activity and back to the hub through its home button; false when a scene
    // was not reached.
    bool trip(const Activity& activity) {
        device_.tap(activity.tile);
        if (!reach(activity.sceneClass)) {
            return false;
        }
        device_.advance(1);
        device_.tap(activity.home);
        return reach("GamePlaySceneSelection");
    }

    host::Device& device() { return device_; }

  private:
    bool reach(std::string_view sceneClass) {
        return device_.advanceUntil([&] {
            return device_.sceneClass() == sceneClass &&
                   !device_.engine().director().inTransition();
        });
    }

    host::Device device_;
};

void BM_RoundTripsBetweenHubAndActivities(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        bool healthy = true;
        for (const Activity& activity : kActivities) {
            healthy = healthy && session.trip(activity);
        }
        // The stand-in host records every message, which a phone's host does not: it forgets
        // them as the session goes on, so that what grows is the game's.
        session.device().host().clearRecords();
        const double after = residentKb();
        double after200 = 0;
        for (int trip = 1; trip <= kTrips && healthy; ++trip) {
            healthy =
                session.trip(kActivities[static_cast<std::size_t>(trip) % kActivities.size()]);
            session.device().host().clearRecords();
            if (trip == 200) {
                after200 = residentKb();
            }
        }
        if (!healthy) {
            state.SkipWithError("a scene of the round trips was not reached");
            return;
        }
        state.counters["resident MB"] = after / 1024;
        state.counters["growth KB @200"] = after200 - after;
        state.counters["growth KB @1000"] = residentKb() - after;
    }
}
BENCHMARK(BM_RoundTripsBetweenHubAndActivities)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
