#include "Monkey.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Play.hpp"
#include "engine/app/Application.hpp"
#include "engine/bridge/HostBridge.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Settings.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

// A one-scene game with one bug of the test's choice. Scene "Yard": a layer with the node
// "bell" (200 x 200 around (480, 320)). Each launch opens the gate "gate".
enum class Bug {
    None,
    BellJamsTheGate,        // a touch on the bell closes the gate for good
    HostSpoilsTheSettings,  // the host's "spoil" overwrites the settings file with garbage
    BackLeavesTheGame,      // the back key fades to a scene that is not the game's
    HostCrashesTheGame,     // the host's "spoil" aborts the game
};

class YardGame : public engine::Application {
  public:
    explicit YardGame(Bug bug) : bug_(bug) {}

    bool launched(engine::Engine& engine) override {
        engine.settings().setBool("gate", true);
        auto scene = engine::Scene::create(engine, {.sceneClass = "Yard"});
        auto* layer = scene->addChild(std::make_unique<engine::Node>(engine));
        layer->setContentSize({960, 640});
        auto* bell = layer->addChild(std::make_unique<engine::Node>(engine));
        bell->setName("bell");
        bell->setPosition({380, 220});
        bell->setContentSize({200, 200});
        engine::TouchHandlers handlers;
        handlers.down = [this, &engine, bell](const engine::Touch& touch) {
            if (bug_ == Bug::BellJamsTheGate && bell->boundingBox().contains(touch.location)) {
                engine.settings().setBool("gate", false);
            }
            return true;
        };
        engine.input().addTouchListener(*layer, handlers);
        engine.input().addBackKeyListener(*layer, [this, &engine] {
            if (bug_ == Bug::BackLeavesTheGame) {
                engine.director().replaceWithFade(
                    engine::Scene::create(engine, {.sceneClass = "Elsewhere"}));
            }
        });
        engine.bridge().setReceiver([this, &engine](std::string_view text) {
            const bool spoil = text.find("\"spoil\"") != text.npos;
            if (bug_ == Bug::HostSpoilsTheSettings && spoil) {
                std::ofstream(engine.settings().file()) << "{\"gate\": tru";
            }
            if (bug_ == Bug::HostCrashesTheGame && spoil) {
                std::abort();
            }
        });
        engine.director().runFirst(std::move(scene));
        return true;
    }
    void enteredBackground(engine::Engine& engine) override { engine.stopLoop(); }
    void enteringForeground(engine::Engine& engine) override { engine.startLoop(); }

  private:
    Bug bug_;
};

Bug chosenBug = Bug::None;
std::unique_ptr<engine::Application> makeYard() {
    return std::make_unique<YardGame>(chosenBug);
}

class MonkeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');  // a case of a table of cases
        folder = fs::path(::testing::TempDir()) / ("monkey-" + buildTag() + "-" + test);
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.package = ORVELLE_TEST_DATA_DIR "/tools/package";
        options.events = 3000;
        options.keepScenario = true;
        chosenBug = Bug::None;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Tells apart the test programs of builds testing side by side, so that they never share a
    // folder; the same in a death test's child, which must find its parent's folder.
    static std::string buildTag() {
        std::error_code ec;
        const std::string program = fs::read_symlink("/proc/self/exe", ec).string();
        return std::to_string(std::hash<std::string>{}(program));
    }

    MonkeyOutcome run(const std::string& name, Bug bug) {
        chosenBug = bug;
        options.data = folder / name;
        options.scenario = folder / (name + ".play");
        return runMonkey(game, options);
    }

    static std::string text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path folder;
    MonkeyGame game{.startHook = makeYard,
                    .scenes = {"Yard"},
                    .hostMessages = {"spoil", "returnFromUnity"},
                    .touchGate = "gate"};
    MonkeyOptions options;
};

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    options.seed = 7;
    const MonkeyOutcome first = run("first", Bug::None);
    const MonkeyOutcome again = run("again", Bug::None);
    options.seed = 8;
    const MonkeyOutcome other = run("other", Bug::None);

    ASSERT_TRUE(first.passed) << first.failure;
    EXPECT_EQ(first.events, 3000);
    EXPECT_EQ(text(folder / "first.play"), text(folder / "again.play"));
    EXPECT_EQ(first.gameSeconds, again.gameSeconds);
    EXPECT_NE(text(folder / "first.play"), text(folder / "other.play"));
    EXPECT_GT(first.scenes.at("Yard"), 3000);
}

// A phone never reports a second touch-down of a finger that is down: a new touch lifts it.
TEST_F(MonkeyTest, NeverPutsDownAFingerThatIsDown) {
    ASSERT_TRUE(run("fingers", Bug::None).passed);
    std::istringstream lines(text(folder / "fingers.play"));
    bool down = false;
    int downs = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string word = line.substr(0, line.find(' '));
        const bool touches = word == "down" || word == "tap" || word == "drag" || word == "rub";
        EXPECT_FALSE(down && touches) << line;
        downs += word == "down" ? 1 : 0;
        down = word == "down" ||
               (down && !touches && word != "up" && word != "cancel" && word != "launch");
    }
    EXPECT_GT(downs, 10);
}

// Progress lines come at most once a period of wall time, and once at the end.
TEST_F(MonkeyTest, ProgressIsToldAtMostOnceAPeriodAndAtTheEnd) {
    std::ostringstream progress;
    options.progress = &progress;
    options.events = 40;
    options.progressSeconds = 3600;
    ASSERT_TRUE(run("rarely", Bug::None).passed);
    EXPECT_THAT(progress.str(), ::testing::MatchesRegex("monkey: 40 events, [0-9.]+ events/s, 1 of "
                                                        "1 scenes visited [(]end[)]\n"));
    progress.str("");
    options.progressSeconds = 0;
    ASSERT_TRUE(run("always", Bug::None).passed);
    const std::string lines = progress.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 41) << "each event, then the end";
    EXPECT_NE(lines.find("monkey: 1 events, "), std::string::npos) << lines;
}

TEST_F(MonkeyTest, APassingRunLeavesNoReplayUnlessAskedTo) {
    options.keepScenario = false;
    options.events = 50;
    EXPECT_TRUE(run("quiet", Bug::None).passed);
    EXPECT_FALSE(fs::exists(folder / "quiet.play"));
}

// A crash ends the process: the seed and the replay are named on the way out, and the
// replay's last step is the one that crashed.
TEST_F(MonkeyTest, ACrashNamesTheSeedAndLeavesTheReplayAtTheCrashingStep) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    chosenBug = Bug::HostCrashesTheGame;
    options.seed = 3;
    options.data = folder / "crash";
    options.scenario = folder / "crash.play";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_DEATH(monkey(game, options, out, err),
                 "monkey: crashed; seed 3; replay: orvelle play .*crash.play");
    const std::string replay = text(options.scenario);
    const std::size_t lastLine = replay.rfind('\n', replay.size() - 2) + 1;
    EXPECT_NE(replay.substr(lastLine).find("spoil"), std::string::npos) << replay.substr(lastLine);
}

struct BugCase {
    const char* name;
    Bug bug;
    const char* failure;
};

class MonkeyFindsTheBug : public MonkeyTest, public ::testing::WithParamInterface<BugCase> {};

// The failing run stops at once, names what broke, and its replay ends at the failing step:
// played again it leaves the game where the monkey found it.
TEST_P(MonkeyFindsTheBug, AndItsReplayEndsAtTheFailingStep) {
    const BugCase& bug = GetParam();
    const MonkeyOutcome outcome = run(bug.name, bug.bug);
    ASSERT_FALSE(outcome.passed);
    EXPECT_NE(outcome.failure.find(bug.failure), std::string::npos) << outcome.failure;
    EXPECT_LT(outcome.events, 3000);

    const std::string replay = text(folder / (std::string(bug.name) + ".play"));
    const std::size_t lastLine = replay.rfind('\n', replay.size() - 2) + 1;
    EXPECT_EQ(replay.substr(lastLine),
              "# failed here: " + outcome.failure.substr(outcome.failure.find(": ") + 2) + "\n");

    PlayOptions play{.scenario = folder / (std::string(bug.name) + ".play"),
                     .package = options.package,
                     .data = folder / (std::string(bug.name) + "-replayed"),
                     .quiet = true};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(orvelle::play(play, makeYard, out, err), kExitPassed) << out.str() << err.str();
    EXPECT_EQ(text(*play.data / "settings.json"), text(*options.data / "settings.json"));
}

INSTANTIATE_TEST_SUITE_P(Bugs, MonkeyFindsTheBug,
                         ::testing::Values(BugCase{"gate", Bug::BellJamsTheGate,
                                                   "the touch gate \"gate\" has been closed"},
                                           BugCase{"settings", Bug::HostSpoilsTheSettings,
                                                   "the stored-settings file does not load"},
                                           BugCase{"scene", Bug::BackLeavesTheGame,
                                                   "the scene Elsewhere is not the game's"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orvelle
