// Launch through the host's start hook: the view, the run's defaults, Policy and the splash.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/View.hpp"
#include "engine/assets/Files.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/scene/LoadingBar.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;

using Launch = GameTest;

// The order of the search paths is part of the check, since the vectors are compared element by
// element.
TEST_F(Launch, ConfiguresTheViewAndSearchPathsInOrder) {
    const engine::Engine& engine = device.engine();
    ASSERT_NE(engine.view(), nullptr);
    EXPECT_EQ(engine.view()->name(), "thisGame");
    EXPECT_EQ(engine.view()->designSize(), (engine::Size{960, 640}));
    EXPECT_DOUBLE_EQ(engine.frameInterval(), kFrame);
    EXPECT_FALSE(engine.showStats());
    EXPECT_EQ(engine.contextAttributes().depth, 24);
    EXPECT_EQ(engine.contextAttributes().stencil, 8);
    const std::vector<std::string> expected = {"Armatures", "misc",     "scenes",
                                               "sounds",    "starsPop", "promotion"};
    EXPECT_EQ(engine.files().searchPaths(), expected);
    EXPECT_EQ(device.sceneClass(), "Policy");
}

TEST_F(Launch, StartsFreshWhateverThePreviousRunStored) {
    // Each value is the opposite of what the new run must start with, so a default that is not
    // rewritten shows up below.
    settings().setBool("soundState", false);
    settings().setBool("touchState", false);
    settings().setBool("isAdLoaded", true);
    settings().setBool("unityAdLoaded", true);
    device.launch();  // the same writable folder: a new run reads what the last one wrote

    EXPECT_TRUE(settings().getBool("soundState"));
    EXPECT_TRUE(settings().getBool("touchState"));
    // The fallback is true, so a key that was never written fails the check just as a stale true
    // does.
    EXPECT_FALSE(settings().getBool("isAdLoaded", true));
    EXPECT_FALSE(settings().getBool("unityAdLoaded", true));
    // Policy's own music service read the old switch; every scene after it hears the new one.
    reach("Splash");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
}

TEST_F(Launch, PolicyAsksForTheBannerThenTheSplashFollowsAfterFourTenths) {
    // Stops the test here if nothing was sent, because front() on an empty list is undefined.
    ASSERT_FALSE(device.host().sent().empty());
    const host::SentMessage& first = device.host().sent().front();
    EXPECT_EQ(first.name, "loadAdMobBanner");
    EXPECT_EQ(first.params, (host::Params{{"bundleid", "loadADMob"}}));
    // Compares the whole JSON text, so key order and spacing count as well as the values.
    EXPECT_EQ(
        first.text,
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");

    // Stops one frame short: 0.4 s is 24 frames, so after 23 of them Policy must still be there,
    // and the 24th brings the splash. This pins the delay to the exact frame.
    device.advance(0.4 - kFrame);
    EXPECT_EQ(device.sceneClass(), "Policy");
    device.frames(1);
    EXPECT_EQ(device.sceneClass(), "Splash");
    EXPECT_NEAR(device.engine().time(), 0.4, 1e-9);
}

TEST_F(Launch, WritesTheRunDefaultsInTheirOrder) {
    // Policy: its construction opens the gate, its build writes the run's defaults, then the
    // launch clears the two ad flags before the scene runs.
    const std::vector<std::string> launch = {
        "touchState=true", "scaleY=false",        "adData=0",           "soundState=true",
        "touchState=true", "bannerAllowed=false", "useCase=2",          "load=5",
        "show=1",          "isAdLoaded=false",    "unityAdLoaded=false"};
    // Reads from the very start of the journal and compares the full list, so an extra, missing or
    // reordered write fails.
    EXPECT_EQ(writesSince(0), launch);

    // Splash: its construction opens the gate, its build resets the promotion state and the
    // hub's hint, then the loading screen closes the gate.
    const std::size_t mark = journalMark();
    // The mark precedes this call, so the launch writes checked above are left out of the splash's
    // list.
    reach("Splash");
    const std::vector<std::string> splash = {"touchState=true",
                                             "rulesMetaResponce=NULL",
                                             "rulesExitMetaResponce=NULL",
                                             "exitImagePath=NULL",
                                             "adImagePath=NULL",
                                             "newImagePath=NULL",
                                             "laodingImages=true",
                                             "downloadAdImageComplete=false",
                                             "downloadExitImageComplete=false",
                                             "downloadThumbImageComplete=false",
                                             "status=false",
                                             "touchState=false"};
    // The stand-in host's banner answer may follow; only the splash's own writes count here.
    std::vector<std::string> written = writesSince(mark);
    // Cuts off later writes but never pads: if fewer were made than expected, the list keeps its
    // shorter length and the comparison fails.
    written.resize(std::min(written.size(), splash.size()));
    EXPECT_EQ(written, splash);
}

TEST_F(Launch, NeitherPolicyNorSplashReactsToTouchesOrTheBackKey) {
    const std::size_t mark = sentMark();
    // A false result means that nothing took the touch.
    EXPECT_FALSE(device.tap(engine::Vec2{480, 320}));
    device.backKey();
    reach("Splash");
    EXPECT_FALSE(device.tap(engine::Vec2{480, 140}));
    device.backKey();
    EXPECT_EQ(countSent("showAd", mark), 0);
    // With true as the fallback, the check passes only if false was really stored.
    EXPECT_FALSE(settings().getBool("touchState", true)) << "the splash keeps the gate closed";
    EXPECT_FALSE(device.applicationEnded());
}

TEST_F(Launch, BackgroundStopsOnlyTheFrameLoop) {
    reach("Splash");
    auto* bar = dynamic_cast<engine::LoadingBar*>(device.node("LoadingBar_0"));
    // Null covers both a missing node and one that is not a LoadingBar, and either would make the
    // reads below invalid.
    ASSERT_NE(bar, nullptr);
    const double percent = bar->percent();
    const double time = device.engine().time();
    device.background();
    // A second in the background must move neither the bar nor the engine's clock; both are
    // compared for exact equality.
    device.advance(1.0);
    EXPECT_EQ(bar->percent(), percent);
    EXPECT_EQ(device.engine().time(), time);
    device.foreground();
    // Half a second spans several of the bar's 0.1 s steps, so some progress is certain if the
    // loop runs again.
    device.advance(0.5);
    EXPECT_GT(bar->percent(), percent);

    toMainMenu();
    ASSERT_TRUE(audio().musicPlaying());
    device.background();
    EXPECT_TRUE(audio().musicPlaying()) << "music is not paused by the game";
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
}

// The splash adds 1.5 % every 0.1 s from the bar's layout value; the main menu follows the
// step that fills it.
struct BarStart {
    // Kept as text because it is pasted into the layout file as the value of its percent
    // attribute.
    const char* percent;
    // Steps of 1.5 needed to reach 100, at least one. From 0, 66 steps give 99 and 67 give 100.5;
    // from 50, 33 give 99.5 and 34 give 101. A bar that starts at 100 or above still takes one
    // step, since the menu follows a step and not the starting value.
    int steps;
};

void PrintTo(const BarStart& start, std::ostream* out) {
    *out << "bar at " << start.percent << " %: " << start.steps << " steps";
}

class SplashSteps : public ::testing::TestWithParam<BarStart> {};

TEST_P(SplashSteps, ReachTheMainMenuWhenTheBarIsFull) {
    // The layout is altered in a copy of the package, so other tests read the original. It is
    // declared before the device that reads from its folder, and so is destroyed after it.
    PackageCopy package;
    package.replace("scenes/loadingSc.csb", "percent=0",
                    std::string("percent=") + GetParam().percent);
    host::Device device(gameDevice({1920, 1080}, package.root()));
    device.launch();
    // The slowest case takes 67 steps, about 6.7 s, after Policy's 0.4 s, which leaves a margin
    // within 12 s.
    ASSERT_TRUE(device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; }, 12));

    // Stays negative if no such journal entry is found, which the two assertions after the loop
    // catch.
    double splashBuilt = -1;
    double menuBuilt = -1;
    for (const engine::JournalEntry& entry : device.engine().journal().entries()) {
        if (entry.event == "scene built" && entry.scene == "Splash") {
            splashBuilt = entry.time;
        } else if (entry.event == "scene built" && entry.scene == "MainMenu") {
            menuBuilt = entry.time;
        }
    }
    ASSERT_GE(splashBuilt, 0);
    ASSERT_GE(menuBuilt, 0);
    // The first step falls close to the build of the splash, so the gaps between steps number one
    // less than the steps. For 67 steps the scenes are about 6.6 s apart: 66 gaps plus one.
    // Rounding absorbs a few frames of offset.
    EXPECT_EQ(std::lround((menuBuilt - splashBuilt) / 0.1) + 1, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(BarStarts, SplashSteps,
                         ::testing::Values(BarStart{"0", 67}, BarStart{"50", 34}, BarStart{"97", 2},
                                           BarStart{"98.5", 1}, BarStart{"100", 1},
                                           BarStart{"150", 1}));

TEST_F(Launch, SplashResetsThePromotionStateAndTheHubHint) {
    // Both values are left over from an earlier run on purpose; the relaunch below has to replace
    // them.
    settings().setBool("status", true);
    settings().setString("adImagePath", "/somewhere/ad.png");
    device.launch();
    reach("Splash");
    EXPECT_FALSE(settings().getBool("status", true));
    EXPECT_EQ(settings().getString("adImagePath"), "NULL");
    EXPECT_TRUE(settings().getBool("laodingImages"));
    // These two are launch defaults, and the splash's reset must leave them as they were.
    EXPECT_EQ(settings().getInt("useCase"), 2);
    EXPECT_EQ(settings().getInt("load"), 5);
}

}  // namespace
}  // namespace gametest
