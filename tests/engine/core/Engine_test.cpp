// The engine context: the frame loop, the outside world, the journal and packaging faults.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "engine/action/Actions.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/core/Faults.hpp"
#include "engine/core/Journal.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Settings.hpp"
#include "engine/support/TempFolder.hpp"
#include "engine/support/TestEngine.hpp"
#include "engine/time/Scheduler.hpp"

namespace {

using enginetest::TestEngine;

// Every node and service holds a reference to its engine, so it stays where it was made.
static_assert(!std::is_copy_constructible_v<engine::Engine> &&
              !std::is_copy_assignable_v<engine::Engine>);
static_assert(!std::is_move_constructible_v<engine::Engine> &&
              !std::is_move_assignable_v<engine::Engine>);

// The event names in the order they were recorded, copied so that they can be compared as one
// list.
std::vector<std::string> events(const engine::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& entry : engine.journal().entries()) {
        names.push_back(entry.event);
    }
    return names;
}

TEST(EngineClock, AdvancesOneIntervalPerFrameAndEndsWholeDurationsExactly) {
    TestEngine test;
    test.frames(60);
    EXPECT_EQ(test->frame(), 60u);
    // 60 frames at the starting interval of 1/60 s.
    EXPECT_NEAR(test->time(), 1.0, 1e-9);

    test->setFrameInterval(1.0 / 30);
    // Three frames at the new interval add 0.1 s to the second already run; the change does not
    // rescale past time.
    test.frames(3);
    EXPECT_NEAR(test->time(), 1.1, 1e-9);
    // An interval of zero is refused and the last valid one stays in force, so time cannot stand
    // still while frames are counted.
    test->setFrameInterval(0);
    EXPECT_DOUBLE_EQ(test->frameInterval(), 1.0 / 30);
}

TEST(EngineClock, AStoppedLoopDoesNotAdvanceUntilStartedAgain) {
    TestEngine test;
    test->stopLoop();
    // Stepping a stopped loop counts no frames and adds no time, so nothing has to be caught up
    // after the start.
    test.frames(5);
    EXPECT_EQ(test->frame(), 0u);
    EXPECT_EQ(test->time(), 0);
    test->startLoop();
    test.frames(2);
    EXPECT_EQ(test->frame(), 2u);
}

TEST(EngineOutside, EndingTheApplicationStopsTheLoopForGood) {
    TestEngine test;
    test.frames(1);
    test->endApplication();
    // Ending twice must act once: one request to the platform and one journal entry.
    test->endApplication();
    EXPECT_EQ(test.platform().endRequests, 1);
    EXPECT_TRUE(test->ended());
    // After the end this has no effect, unlike after stopLoop; the frame count stays at the 1
    // reached before.
    test->startLoop();
    test.frames(3);
    EXPECT_EQ(test->frame(), 1u);
    EXPECT_EQ(events(test.engine()), (std::vector<std::string>{"application ended"}));
}

TEST(EngineOutside, OpeningALinkGoesToThePlatformAndTheJournal) {
    TestEngine test;
    test->openLink("https://example.org/app");
    EXPECT_EQ(test.platform().links, (std::vector<std::string>{"https://example.org/app"}));
    const auto& entry = test->journal().entries().back();
    EXPECT_EQ(entry.event, "link opened");
    // Checked first because field gives null for a name the entry does not have.
    ASSERT_NE(entry.field("url"), nullptr);
    EXPECT_EQ(*entry.field("url"), "https://example.org/app");
}

TEST(EngineOutside, FrameSizeIsThePlatformsUntilAViewIsGiven) {
    TestEngine test;
    EXPECT_EQ(test->frameSize(), (engine::Size{1920, 1080}));
    // The engine takes ownership of the view, and from then on its size replaces the platform's.
    test->setView(std::make_unique<engine::View>("game", engine::Size{1280, 720}));
    EXPECT_EQ(test->frameSize(), (engine::Size{1280, 720}));
    EXPECT_EQ(test->view()->name(), "game");
}

TEST(EngineJournal, StampsEntriesWithTheTimeAndTheScene) {
    TestEngine test;
    test.frames(30);
    test->record("before");
    test->director().runFirst(engine::Scene::create(test.engine(), {.sceneClass = "MainMenu"}));
    test.frames(30);
    test->record("after", {{"k", "v"}});

    const auto& entries = test->journal().entries();
    // Building and entering a scene leave three entries of their own between the two recorded
    // here.
    EXPECT_EQ(events(test.engine()),
              (std::vector<std::string>{"before", "scene built", "scene entered",
                                        "entrance finished", "after"}));
    // 30 frames give 0.5 s, and 30 more give 1.0 s for the last entry.
    EXPECT_NEAR(entries.front().time, 0.5, 1e-9);
    EXPECT_EQ(entries.front().scene, "");
    // "scene built" already carries the new scene's name, although that entry comes before the
    // scene is entered.
    EXPECT_EQ(std::next(entries.begin())->scene, "MainMenu");
    EXPECT_NEAR(entries.back().time, 1.0, 1e-9);
    EXPECT_EQ(entries.back().scene, "MainMenu");
    EXPECT_EQ(*entries.back().field("k"), "v");
    EXPECT_EQ(entries.back().field("missing"), nullptr);
}

TEST(EngineJournal, RecordsEverySettingWritten) {
    TestEngine test;
    test->settings().setInt("dress", 3);
    const auto& entry = test->journal().entries().back();
    EXPECT_EQ(entry.event, "setting written");
    EXPECT_EQ(*entry.field("key"), "dress");
    // The journal stores the value as text, so the expected string comes from the same describe
    // function and not from a literal.
    EXPECT_EQ(*entry.field("value"), engine::describe(engine::SettingValue{3}));
}

TEST(EngineJournal, TheObserverHearsEachEntryAsItIsAdded) {
    TestEngine test;
    std::vector<std::string> heard;
    // Called in step with each addition, whether the entry comes from record or from a service
    // such as openLink.
    test->journal().setObserver(
        [&](const engine::JournalEntry& entry) { heard.push_back(entry.event); });
    test->record("one");
    test->openLink("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "link opened"}));
}

// Scenes mid-fade still hold listeners, timers and actions when the engine goes.
TEST(EngineTeardown, ReleasesEverySceneWhileTheServicesTheirNodesUseStillExist) {
    // Declared outside the block, since the observer still writes to it while the engine is being
    // destroyed.
    std::vector<std::string> heard;
    {
        TestEngine test;
        test->journal().setObserver(
            [&](const engine::JournalEntry& entry) { heard.push_back(entry.event); });
        for (const char* name : {"Old", "New"}) {
            auto scene = engine::Scene::create(test.engine(), {name, false});
            auto* node = scene->addChild(std::make_unique<engine::Node>(test.engine()));
            // The listener, the timer and the endless action tie the node to three services, each
            // of which must still exist when the node lets go of it.
            test->input().addTouchListener(*node, {});
            test->scheduler().every(*node, "tick", 0.1, [](double) {});
            node->run(engine::act::forever(engine::act::rotateBy(1, 90)));
            if (std::string(name) == "Old") {
                test->director().runFirst(std::move(scene));
            } else {
                // The second scene fades in over the first, so both are held at once.
                test->director().replaceWithFade(std::move(scene));
            }
        }
        // A sixth of a second, short enough that the fade is still under way and neither scene has
        // been released.
        test.frames(10);
        // Drops what was heard during set-up; what remains at the end comes from the teardown
        // alone.
        heard.clear();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"scene released", "scene released"}));
}

// ---- packaging faults ----

TEST(EngineFaults, EachFaultIsReportedOnceNamingWhatWhereAndWhichScene) {
    TestEngine test;
    test->director().runFirst(engine::Scene::create(test.engine(), {.sceneClass = "Splash"}));
    test->reportFault("picture", "bg.png", "bg.png, scenes/bg.png");
    // The same kind, name and place as before, so it is dropped. The next call differs only in the
    // place searched and counts as a new fault, which makes two.
    test->reportFault("picture", "bg.png", "bg.png, scenes/bg.png");
    test->reportFault("picture", "bg.png", "elsewhere");

    const auto& faults = test->faults().all();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].scene, "Splash");
    const auto& errors = test.platform().errors;
    ASSERT_EQ(errors.size(), 2u);
    // The line on the error output must be enough by itself to find the fault: its kind, the name,
    // a place searched and the scene.
    for (const char* part : {"picture", "bg.png", "scenes/bg.png", "Splash"}) {
        EXPECT_NE(errors[0].find(part), std::string::npos) << part;
    }
    const auto journalled = events(test.engine());
    EXPECT_EQ(std::count(journalled.begin(), journalled.end(), "packaging fault"), 2);
    EXPECT_EQ(*test->journal().entries().back().field("what"), faults[1].describe());
}

TEST(EngineFaults, AFaultWhileASceneIsBuiltNamesThatScene) {
    TestEngine test;
    test->director().runFirst(engine::Scene::create(test.engine(), {.sceneClass = "Old"}));
    auto next = engine::Scene::create(test.engine(), {.sceneClass = "New"});
    // "Old" is still the running scene, but "New" has been created and not yet handed over, so the
    // fault is put down to "New".
    test->reportFault("node", "crown", "girl");
    EXPECT_EQ(test->faults().all().back().scene, "New");
    test->director().replaceWithFade(std::move(next));
    EXPECT_EQ(test->currentSceneClass(), "New");
}

TEST(EngineFaults, OnlyAStrictRunFailsOnTheFirstFault) {
    for (bool strict : {false, true}) {
        enginetest::TestEngineDesc desc;
        desc.strict = strict;
        TestEngine test(desc);
        EXPECT_FALSE(test->faults().failed());
        // The fault is recorded either way; strictness decides whether the run counts as failed.
        test->reportFault("sound", "bg.mp3", "bg.mp3");
        EXPECT_EQ(test->faults().failed(), strict) << "strict " << strict;
    }
}

// ---- misuse and the error output ----

// Each channel leaves one journal entry and one line, so the journal alone tells them apart.
TEST(EngineDiagnostics, EveryLineOfTheErrorOutputIsJournaledOnceUnderItsChannel) {
    enginetest::TestEngineDesc desc;
    desc.strict = true;
    TestEngine test(desc);
    test->reportMisuse("timer on node \"a\": the key is empty");
    // Written straight to the platform, bypassing the engine's own reports, and still expected in
    // the journal as "error output".
    test->platform().reportError("returnFromBanner ignored");
    test->reportFault("sound", "bg.mp3", "bg.mp3");

    std::vector<std::pair<std::string, std::string>> journalled;
    for (const auto& entry : test->journal().entries()) {
        // The message sits under "text" for plain error output and under "what" for misuse and
        // faults.
        const std::string* text = entry.field(entry.event == "error output" ? "text" : "what");
        journalled.emplace_back(entry.event, text ? *text : "");
    }
    EXPECT_EQ(journalled[0], (std::pair<std::string, std::string>{
                                 "misuse", "timer on node \"a\": the key is empty"}));
    EXPECT_EQ(journalled[1],
              (std::pair<std::string, std::string>{"error output", "returnFromBanner ignored"}));
    EXPECT_EQ(journalled[2].first, "packaging fault");
    // One entry for each of the three reports: the lines that misuse and faults print must not be
    // journaled again as error output.
    EXPECT_EQ(journalled.size(), 3u);
    const auto& lines = test.platform().errors;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "misuse: timer on node \"a\": the key is empty");
    EXPECT_EQ(lines[1], "returnFromBanner ignored");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines[2].rfind("packaging fault: ", 0), 0u);
}

TEST(EngineDiagnostics, ABadValueIsClampedAndReportedAsAMisuseThatDoesNotFailAStrictRun) {
    enginetest::TestEngineDesc desc;
    desc.strict = true;
    TestEngine test(desc);
    // Made after the engine and so destroyed before it, as a node holds a reference to its engine.
    engine::Node owner(test.engine());
    owner.setName("owner");
    int fired = 0;
    test->scheduler().once(owner, -2, [&fired] { ++fired; });
    // Not a number cannot be ordered or counted down, so it is the second bad value reported, next
    // to the negative delay.
    owner.run(engine::act::wait(std::nan("")));
    test.frames(1);

    EXPECT_EQ(fired, 1) << "a negative delay is taken as none";
    const auto journalled = events(test.engine());
    // One misuse for the delay and one for the wait.
    EXPECT_EQ(std::count(journalled.begin(), journalled.end(), "misuse"), 2);
    EXPECT_EQ(std::count(journalled.begin(), journalled.end(), "error output"), 0);
    EXPECT_FALSE(test->faults().failed());
}

// The picture manifest is read from the root file, then from its folder in name order.
TEST(EngineManifests, LaterFilesWinAndMalformedLinesAreFileFaults) {
    enginetest::TempFolder package;
    std::filesystem::create_directories(package.path() / "pictures.d");
    std::ofstream(package.path() / "pictures.txt") << "a.png 10x10 #ff0000\n";
    // Written before a.txt on purpose: the result must follow the names, not the order of
    // creation.
    std::ofstream(package.path() / "pictures.d" / "b.txt") << "a.png 30x30 #00ff00\n";
    std::ofstream(package.path() / "pictures.d" / "a.txt") << "a.png 20x20 #0000ff\nnonsense\n";

    enginetest::TestEngineDesc desc;
    desc.package = package.path();
    TestEngine test(desc);
    auto texture = test->textures().get("a.png");
    ASSERT_NE(texture, nullptr);
    // The root file says 10x10, a.txt then 20x20 and b.txt last 30x30, so the size shows which one
    // won.
    EXPECT_EQ(texture->size(), (engine::Size{30, 30}));

    const auto& faults = test->faults().all();
    // Naming a picture again is no fault; the one reported is the malformed second line of a.txt.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, "file");
    EXPECT_EQ(faults[0].what, "pictures.d/a.txt");
    EXPECT_NE(faults[0].detail.find("a.txt:2"), std::string::npos) << faults[0].detail;
}

}  // namespace
