/*
 * Plays short scenarios on the lobby game and checks both the verdict and the log of what
 * happened. run() parses the text, builds a Runner on the fixture's device and log and plays the
 * scenario; the tests then read the status, the message and the log, the last through eventsSince
 * and fieldOf. Device and log last for the whole test, so a second run finds the settings and
 * files of the first, and its entries follow the earlier ones. Three tables cover failing
 * expectations, nodes a touch cannot reach and the outcome of touches; the tests after them take
 * up single features.
 */
#include "Runner.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScenarioParser.hpp"
#include "engine/assets/Files.hpp"
#include "engine/assets/Png.hpp"
#include "engine/support/ChildProcess.hpp"
#include "host/Device.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

using ::testing::ElementsAre;

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { device.host().setQuiet(true); }

    // A scenario that does not parse is reported as a test failure at once. Its status alone would
    // not do, since a test that expects RunStatus::Failed would take it for the failure it was
    // waiting for.
    RunResult run(const std::string& text, RunOptions options = {}) {
        ParseOutcome parsed = parseScenario(text, "t.play");
        if (const auto* error = std::get_if<ParseError>(&parsed)) {
            ADD_FAILURE() << error->describe();
            return {RunStatus::Failed, "unreadable"};
        }
        return Runner(device, log, options).run(std::get<Scenario>(parsed));
    }

    // Whether the finger was on the mat at each move, in order, over the whole log; the tests that
    // use it therefore play a single run.
    std::vector<std::string> moves() const {
        std::vector<std::string> onMat;
        for (const auto* entry : eventsSince(log, 0, "moved")) {
            onMat.push_back(fieldOf(*entry, "onMat"));
        }
        return onMat;
    }

    // Anything but exactly one lift gives a text such as "lifted 0 times", so a comparison with a
    // position fails and shows the reason.
    std::string liftedAt() const {
        auto lifted = eventsSince(log, 0, "lifted");
        return lifted.size() == 1 ? fieldOf(*lifted.front(), "at")
                                  : "lifted " + std::to_string(lifted.size()) + " times";
    }

    host::Device device{{.startHook = testing::LobbyGame::make,
                         .package = ORVELLE_TEST_DATA_DIR "/tools/package",
                         .writableFolder = {},
                         .screen = {960, 640},  // the design size: the whole stage is on screen
                         .strict = false}};
    EventLog log;
};

// The order of the steps matters. An expectation uses up what it matched, so `not-sent touched`
// holds right after `sent touched`. The photo is looked for after a short wait, and the volume and
// the door are looked at again after the back key, which has halved the one and hidden the other
// while the music plays on.
TEST_F(RunnerTest, EveryKindOfExpectationHoldsOnWhatTheGameDid) {
    RunResult result = run(R"(
launch
expect scene Lobby
expect sent hello launch=1
expect music tune.mp3
expect volume 1
expect picture door door.png
expect x door 150
expect scaleX door 1
expect opacity door 255
expect visible door true
expect x . 0
tap door
expect sent touched
expect not-sent touched
expect sound knock.mp3
wait 0.1
expect photo
back
expect volume 0.5
expect music tune.mp3
expect visible door false
host-raw plain words
expect setting heard "plain words"
expect setting launches 1
)");
    EXPECT_EQ(result.status, RunStatus::Passed) << result.message;
}

struct Failing {
    std::string steps;  // after a launch on line 1
    int line;           // the step that fails
    std::string seen;   // what the failure says it saw instead
};
// Line breaks become slashes, so a case of several steps is printed on one line.
void PrintTo(const Failing& failing, std::ostream* out) {
    std::string steps = failing.steps;
    std::replace(steps.begin(), steps.end(), '\n', '/');
    *out << steps;
}

class FailingStep : public RunnerTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingStep, StopsTheRunSayingWhereAndWhatWasSeen) {
    RunResult result = run("launch\n" + GetParam().steps + "\nwait 1\n");
    EXPECT_EQ(result.status, RunStatus::Failed);
    // rfind with position 0 can match only at the start, so the message has to open with the file
    // and line.
    EXPECT_EQ(result.message.rfind("t.play:" + std::to_string(GetParam().line) + ": ", 0), 0u)
        << result.message;
    EXPECT_NE(result.message.find(GetParam().seen), std::string::npos) << result.message;
}

// Sent messages are matched in order and used up: a second `sent hello` finds nothing, and hello
// cannot be found after touched, since it was sent first. Sounds and photos are used up in the
// same way. A tolerance is the largest distance allowed, so 151 ~0.5 fails on 150. A mistyped path
// brings a list of the nearest names: `dor` is answered with door first.
INSTANTIATE_TEST_SUITE_P(
    Expectations, FailingStep,
    ::testing::Values(
        Failing{"expect scene Hall", 2, "the running scene is Lobby"},
        Failing{"expect sent goodbye", 2, "sent instead: hello launch=1"},
        Failing{"expect sent hello launch=2", 2, "sent instead: hello launch=1"},
        Failing{"expect sent hello\nexpect sent hello", 3, "nothing was sent"},
        Failing{"tap door\nexpect sent touched\nexpect sent hello", 4, "nothing was sent"},
        Failing{"tap door\nexpect not-sent touched", 3, "sent at"},
        Failing{"expect setting launches 2", 2, "holds 1"},
        Failing{"expect setting launches true", 2, "holds 1"},
        Failing{"expect setting nothing 0", 2, "'nothing' is not stored"},
        Failing{"expect x door 151", 2, "x is 150"},
        Failing{"expect x door 151 ~0.5", 2, "x is 150"},
        Failing{"expect visible door false", 2, "visible"},
        Failing{"expect picture door window.png", 2, "picture is 'door.png'"},
        Failing{"expect picture mat door.png", 2, "not a sprite"},
        Failing{"expect opacity ghost 255", 2, "no node 'ghost' in Lobby"},
        Failing{"expect music none", 2, "the music is tune.mp3"},
        Failing{"expect volume 0.5", 2, "the music volume is 1"},
        Failing{"expect sound knock.mp3", 2, "effects started instead: none"},
        Failing{"tap door\nexpect sound knock.mp3\nexpect sound knock.mp3", 4, "none"},
        Failing{"expect photo", 2, "no photo was written"},
        Failing{"tap door\nwait 0.1\nexpect photo\nexpect photo", 5, "no photo was written"},
        Failing{"tap ghost", 2, "no node 'ghost' in Lobby"},
        Failing{"tap dor", 2, "no node 'dor' in Lobby; nearest: door, "},
        Failing{"expect visible sky/sing true", 2, "nearest: sign, sky, "},
        Failing{"nodes Door", 2, "no node 'Door' in Lobby; nearest: door, "},
        Failing{"drag door mat/ghost", 2, "no node 'mat/ghost'"},
        Failing{"until scene Hall within 0.5", 2, "still in Lobby after 0.5 s"}));

// A node a touch cannot reach fails the step that would touch it, saying why.
INSTANTIATE_TEST_SUITE_P(
    Unreachable, FailingStep,
    ::testing::Values(Failing{"back\ntap door", 3, "door is hidden"},
                      Failing{"tap attic/lamp", 2, "lamp is hidden (its parent attic is hidden)"},
                      Failing{"down speck", 2, "speck has no size"},
                      Failing{"tap comet", 2, "comet is off screen (at 2000,300)"},
                      Failing{"tap poster", 2, "poster is covered at 700,400 by curtain"},
                      Failing{"drag lamp door", 2, "lamp is hidden"},
                      Failing{"rub poster door 2", 2, "covered at 700,400 by curtain"},
                      Failing{"back\ntap door within 0.5", 3, "door is hidden after 0.5 s"}));

// One touch and the fields its log entry should have: the stage position, the topmost node found
// there, and what became of the touch. An empty `hit` means that no node was found.
struct TouchCase {
    std::string steps;  // after a launch
    std::string at;
    std::string hit;
    std::string outcome;
};
void PrintTo(const TouchCase& touch, std::ostream* out) {
    *out << touch.steps;
}

class TouchOutcome : public RunnerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchOutcome, EveryTouchDownSaysWhatItHitAndWhatCameOfIt) {
    ASSERT_EQ(run("launch\n" + GetParam().steps).status, RunStatus::Passed);
    auto touches = eventsSince(log, 0, "touch");
    // A drag goes down once as well, so its moves and its lift must not add touch entries.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches.front()->scene, "Lobby");
    EXPECT_EQ(fieldOf(*touches.front(), "at"), GetParam().at);
    EXPECT_EQ(fieldOf(*touches.front(), "hit"), GetParam().hit);
    EXPECT_EQ(fieldOf(*touches.front(), "outcome"), GetParam().outcome);
}

// An offset counts from the node's centre: door@-30.5,40 gives 150 - 30.5 = 119.5 and 150 + 40 =
// 190. `hit` and `outcome` are separate: 20,20 hits no node and is still claimed, while the sign
// is hit and left unclaimed. With the door hidden by the back key, the same point hits the frame.
// The node hit need not be the one named, as tapping badge reports sticker.
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchOutcome,
    ::testing::Values(TouchCase{"tap door", "150,150", "door", "claimed"},
                      TouchCase{"tap 95,95", "95,95", "frame", "claimed"},
                      TouchCase{"down mat\nup", "500,150", "mat", "claimed"},
                      TouchCase{"tap 20,20", "20,20", "", "claimed"},
                      TouchCase{"tap sky/sign", "700,560", "sign", "unclaimed"},
                      TouchCase{"tap 900,600", "900,600", "", "missed"},
                      TouchCase{"host-raw close the gate\ntap door", "150,150", "door", "refused"},
                      TouchCase{"back\ntap 150,150", "150,150", "frame", "claimed"},
                      TouchCase{"drag sign door 2", "700,560", "sign", "unclaimed"},
                      TouchCase{"tap lamp within 6", "800,300", "lamp", "claimed"},
                      TouchCase{"drag door attic/lamp", "150,150", "door", "claimed"},
                      TouchCase{"tap badge", "300,450", "sticker", "claimed"},
                      TouchCase{"tap door@-30.5,40", "119.5,190", "door", "claimed"}));

// The game has to count on from the stored 5 to 6, which shows that it read the preset value and
// did not start from nothing.
TEST_F(RunnerTest, SettingsPresetBeforeTheLaunchAreWhatTheGameFinds) {
    RunResult result = run(R"(
setting launches 5
setting heard "two words"
setting soundState false
launch
expect setting launches 6
expect setting heard "two words"
expect setting soundState false
)");
    EXPECT_EQ(result.status, RunStatus::Passed) << result.message;
}

// All three runs use one device, whose settings outlast a run. The clearing brings the count back
// to 1; the last run does not clear and so reaches 2.
TEST_F(RunnerTest, ClearingTheSettingsForgetsAnEarlierRun) {
    ASSERT_EQ(run("launch\nexpect setting launches 1\n").status, RunStatus::Passed);
    RunResult again = run("settings clear\nlaunch\nexpect setting launches 1\n");
    EXPECT_EQ(again.status, RunStatus::Passed) << again.message;
    RunResult kept = run("launch\nexpect setting launches 1\n");
    EXPECT_NE(kept.message.find("holds 2"), std::string::npos) << kept.message;
}

TEST_F(RunnerTest, AnAbsentSettingIsOneNeverStored) {
    EXPECT_EQ(run("launch\nexpect setting heard absent\n").status, RunStatus::Passed);
    // This is the second launch on the same device, hence the stored 2 in the message.
    RunResult stored = run("launch\nexpect setting launches absent\n");
    EXPECT_EQ(stored.status, RunStatus::Failed);
    EXPECT_NE(stored.message.find("'launches' is stored: 2"), std::string::npos) << stored.message;
}

// The touch entry is written once its effects are known, because it carries their number in
// `caused`. The message sent by the door therefore stands before the touch in the log.
TEST_F(RunnerTest, ATouchIsToldAfterWhatItCausedWithinItsStep) {
    ASSERT_EQ(run("launch\ntap door").status, RunStatus::Passed);
    std::vector<std::string> order;
    for (const auto& entry : log.entries()) {
        if (entry.event == "touch" || entry.event == "message sent") {
            order.push_back(entry.event == "touch" ? "touch" : fieldOf(entry, "name"));
        }
    }
    EXPECT_THAT(order, ElementsAre("hello", "touched", "touch"));
    EXPECT_EQ(fieldOf(*eventsSince(log, 0, "touch").front(), "caused"), "3")
        << "the knock, the message and the photo";

    ASSERT_EQ(run("launch\ntap sign").status, RunStatus::Passed);
    // The log still holds the touch on the door from the first run, so the newest entry is taken
    // from the back. The sign reacts to nothing, which leaves its count at 0.
    EXPECT_EQ(fieldOf(*eventsSince(log, 0, "touch").back(), "caused"), "0");
}

// Each node's line gives its kind, position, size, visibility and whether a touch would arrive,
// with the reason. The patterns go through the different answers: target, own listener, button,
// off screen, decoration, no size and, after the back key, hidden.
TEST_F(RunnerTest, NodesPrintsTheTreeWithWhereEachNodeStandsAndWhetherATouchReachesIt) {
    ASSERT_EQ(run("launch\nnodes\nback\nnodes sky").status, RunStatus::Passed);
    auto trees = eventsSince(log, 0, "nodes");
    ASSERT_EQ(trees.size(), 2u);
    const std::string whole = fieldOf(*trees[0], "tree");
    EXPECT_EQ(fieldOf(*trees[0], "path"), ".");
    EXPECT_EQ(whole.rfind("touches are on\nLobby", 0), 0u) << whole;
    EXPECT_THAT(whole, ::testing::ContainsRegex(
                           "\n    door +sprite +at 150,150 +100x100 +visible +opacity 255 +touch "
                           "yes, target +picture door.png"));
    EXPECT_THAT(whole, ::testing::ContainsRegex("\n    comet +sprite +at 2000,300 +80x40 .*touch "
                                                "no: off screen "));
    EXPECT_THAT(whole, ::testing::ContainsRegex("\n    hood +sprite .*touch yes, own listener "));
    EXPECT_THAT(whole, ::testing::ContainsRegex("\n      curtain +menuItem .*touch yes, button "));
    EXPECT_THAT(whole, ::testing::ContainsRegex(
                           "\n    mat +node +at 500,150 +200x100 .*touch yes, target\n"));
    EXPECT_THAT(whole, ::testing::ContainsRegex(
                           "\n      sign +sprite +at 700,560 +80x40 .*touch no: decoration "));
    EXPECT_THAT(whole, ::testing::ContainsRegex("\n    sky +node .*touch no: no size"));
    const std::string sky = fieldOf(*trees[1], "tree");
    EXPECT_EQ(fieldOf(*trees[1], "path"), "sky");
    // A plain `nodes` starts at the root and is logged under the path "."; with a path, the nodes
    // outside that subtree must not appear.
    EXPECT_EQ(sky.find("door"), std::string::npos) << "only the subtree at the path";
    EXPECT_THAT(sky, ::testing::ContainsRegex("\n  sign +sprite"));

    ASSERT_EQ(run("launch\nback\nnodes").status, RunStatus::Passed);
    EXPECT_THAT(fieldOf(*eventsSince(log, 0, "nodes").back(), "tree"),
                ::testing::ContainsRegex("\n    door +sprite .* hidden .*touch no: hidden"));
}

TEST_F(RunnerTest, ScreenshotWritesTheScreenWithoutTakingAPhoto) {
    // The failure is wanted: `expect photo` finds nothing, although a picture was written just
    // before it.
    ASSERT_EQ(run("launch\nscreenshot lobby.png\nexpect photo").status, RunStatus::Failed)
        << "a screenshot is not one of the game's photos";
    const auto shots = eventsSince(log, 0, "screenshot written");
    ASSERT_EQ(shots.size(), 1u);
    const std::string path = fieldOf(*shots.front(), "path");
    EXPECT_EQ(path, (device.writableFolder() / "lobby.png").string());
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(engine::readPng(path, width, height, rgba));
    // The picture has the size of the device's screen, 960 x 640, which here is also the size of
    // the stage.
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 640);

    ASSERT_EQ(run("launch\nscreenshot shots/hub/lobby.png").status, RunStatus::Passed)
        << "the folders are made";
    EXPECT_TRUE(std::filesystem::is_regular_file(device.writableFolder() / "shots/hub/lobby.png"));
}

TEST_F(RunnerTest, AScreenshotExpectationComparesWithTheStoredPicture) {
    // The scenario gets a folder of its own inside the device's, so that the two places can be
    // told apart: the stored picture belongs beside the scenario, while the pictures of a failed
    // comparison go below the device's folder.
    const std::filesystem::path folder = device.writableFolder() / "scenarios";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "t.play").string();
    auto runIn = [&](const std::string& text, RunOptions options = {}) {
        Scenario scenario = std::get<Scenario>(parseScenario(text, file));
        return Runner(device, log, options).run(scenario);
    };
    const std::string missing = runIn("launch\nexpect screenshot golden/lobby.png").message;
    EXPECT_NE(missing.find("no stored picture"), std::string::npos) << missing;
    // With updatePictures the missing picture is written and the step passes. The run after it
    // compares for real and passes with no tolerance, so the same scenario has to draw the same
    // pixels each time.
    ASSERT_EQ(runIn("launch\nexpect screenshot golden/lobby.png", {.updatePictures = true}).status,
              RunStatus::Passed);
    ASSERT_TRUE(std::filesystem::is_regular_file(folder / "golden/lobby.png"));
    EXPECT_EQ(runIn("launch\nexpect screenshot golden/lobby.png").status, RunStatus::Passed);

    // The back key hides the door (100 x 100 around 150,150 of the 640 high stage).
    RunResult changed = runIn("launch\nback\nexpect screenshot golden/lobby.png");
    EXPECT_EQ(changed.status, RunStatus::Failed);
    // 614400 is the full screen, 960 * 640, since no region was given.
    EXPECT_NE(changed.message.find("of 614400 pixels differ by more than 0"), std::string::npos)
        << changed.message;
    const auto actual = device.writableFolder() / "golden/lobby.actual.png";
    const auto diff = device.writableFolder() / "golden/lobby.diff.png";
    EXPECT_NE(changed.message.find(actual.string()), std::string::npos) << changed.message;
    EXPECT_NE(changed.message.find(diff.string()), std::string::npos) << changed.message;
    EXPECT_TRUE(std::filesystem::is_regular_file(actual));
    EXPECT_TRUE(std::filesystem::is_regular_file(diff));
    // The door covers x from 100 to 200. The region starts at x 300 and ends at 300 + 660 = 960,
    // the right edge, so the change is left out of the comparison.
    EXPECT_EQ(runIn("launch\nback\nexpect screenshot golden/lobby.png region 300,0,660,640").status,
              RunStatus::Passed)
        << "the door lies outside the region";
}

// The game writes both photos to one file, so the second replaces the first. The copies, numbered
// in order and named after the scene, keep each of them.
TEST_F(RunnerTest, EveryPhotoIsAlsoKeptUnderItsOwnNumberAndScene) {
    ASSERT_EQ(run("launch\ntap door\ntap door\nwait 0.1").status, RunStatus::Passed);
    auto kept = eventsSince(log, 0, "photo kept");
    ASSERT_EQ(kept.size(), 2u) << "both photos of one step are kept, though the game's file is one";
    EXPECT_EQ(fieldOf(*kept[0], "path"), (device.writableFolder() / "photo-01-Lobby.png").string());
    EXPECT_EQ(fieldOf(*kept[1], "path"), (device.writableFolder() / "photo-02-Lobby.png").string());
    EXPECT_TRUE(std::filesystem::exists(fieldOf(*kept[1], "path")));
    EXPECT_EQ(eventsSince(log, 0, "photo written").size(), 2u);
}

// A data folder kept between runs holds the copies of an earlier run under the same names; a
// copy that the disk cannot take whole leaves the earlier one as it was.
TEST_F(RunnerTest, AKeptCopyThatCannotBeWrittenWholeLeavesTheEarlierOne) {
    const std::filesystem::path folder = device.writableFolder();
    std::ofstream(folder / "photo-01-Lobby.png", std::ios::binary) << "an earlier run's photo";
    std::ofstream(folder / "big.png", std::ios::binary) << std::string(4096, 'x');

    // Runs in a child so that the limit on file size does not stay on for the other tests. The
    // files it touches are on disk, where the parent can look at them afterwards.
    const enginetest::ChildEnd end = enginetest::inChild([&] {
        // Has to exist before the entry is added: no scenario is played, and the runner makes its
        // copy in answer to the "photo written" entry itself. The 4096 bytes of big.png do not fit
        // under the limit of 16.
        Runner runner(device, log, {});
        enginetest::limitFileSize(16);
        log.add({.time = 1,
                 .scene = "Lobby",
                 .event = "photo written",
                 .fields = {{"path", (folder / "big.png").string()}, {"ok", "true"}}});
        return 0;
    });

    ASSERT_EQ(end.status, 0);
    EXPECT_EQ(engine::readWholeFile(folder / "photo-01-Lobby.png"), "an earlier run's photo");
    // The two files are the earlier photo and big.png; a third would be the remains of the copy
    // that failed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              2)
        << "the cut copy was left beside it";
}

// 150.4 is 0.4 away from the door's 150, within the 0.5 given. 149.9995 passes without a stated
// tolerance, so a tiny rounding difference does not fail a step.
TEST_F(RunnerTest, AToleranceWidensANumericExpectation) {
    EXPECT_EQ(run("launch\nexpect x door 150.4 ~0.5\nexpect y door 149.9995").status,
              RunStatus::Passed);
}

// The counterpart of the failing case in the table: hello goes out at the launch and touched at
// the tap, and asking in that order finds both.
TEST_F(RunnerTest, ConsecutiveSentExpectationsFollowTheOrderOfSending) {
    EXPECT_EQ(run("launch\ntap door\nexpect sent hello\nexpect sent touched").status,
              RunStatus::Passed);
}

// The second launch counts to 2 in the same folder, and the expectations after it must see the
// messages of the new game. The two "scene built" entries show that the game was really started
// again and not just continued.
TEST_F(RunnerTest, ARelaunchKeepsTheFolderAndFollowsTheNewGame) {
    RunResult result = run(R"(
launch
tap door
launch
expect setting launches 2
expect sent hello launch=2
tap door
expect sent touched
)");
    EXPECT_EQ(result.status, RunStatus::Passed) << result.message;
    EXPECT_EQ(eventsSince(log, 0, "scene built").size(), 2u);
}

// The mat is 200 wide around x 500, so it spans 400 to 600. That puts the first two moves off it
// and the last two on it.
TEST_F(RunnerTest, DragMovesInAStraightLineAndLiftsOnTheSecondTarget) {
    ASSERT_EQ(run("launch\ndrag door mat 4").status, RunStatus::Passed);
    // From (150, 150) to the mat's centre (500, 150): x = 237.5, 325, 412.5, 500.
    EXPECT_THAT(moves(), ElementsAre("false", "false", "true", "true"));
    EXPECT_EQ(liftedAt(), "500,150");
}

TEST_F(RunnerTest, RubStaysInsideTheSecondTargetsBox) {
    ASSERT_EQ(run("launch\nrub door mat 6").status, RunStatus::Passed);
    // Onto the mat, then six small ones, all on it; then lifted once.
    EXPECT_THAT(moves(), ElementsAre("true", "true", "true", "true", "true", "true", "true"));
    EXPECT_EQ(eventsSince(log, 0, "lifted").size(), 1u);
}

TEST_F(RunnerTest, SingleTouchStepsReachTheGameOneEventEach) {
    // Going down is not a move, so two moves are expected: onto the mat, then back to the door's
    // centre, where the finger is lifted.
    ASSERT_EQ(run("launch\ndown door\nmove mat\nmove 150,150\nup").status, RunStatus::Passed);
    EXPECT_THAT(moves(), ElementsAre("true", "false"));
    EXPECT_EQ(liftedAt(), "150,150");
    EXPECT_EQ(eventsSince(log, 0, "photo written").size(), 1u) << "the down landed on the door";
}

TEST_F(RunnerTest, GameTimeStandsStillWhileInTheBackground) {
    ASSERT_EQ(run("launch\nwait 0.5\nbackground\nwait 2\nforeground\nwait 0.25\ntap door").status,
              RunStatus::Passed);
    auto sent = eventsSince(log, 0, "message sent");
    // Skips the hello of the launch; the time wanted is that of the message sent by the tap.
    auto touched = std::find_if(sent.begin(), sent.end(), [](const auto* entry) {
        return fieldOf(*entry, "name") == "touched";
    });
    ASSERT_NE(touched, sent.end());
    // 0.5 s before the background and 0.25 s after it make 0.75.
    EXPECT_NEAR((*touched)->time, 0.75, 1e-6) << "the 2 s in the background did not count";
}

TEST_F(RunnerTest, UnderStopAtFaultAPackagingFaultEndsTheRunAtItsStep) {
    const std::string steps = "launch\ntap mat\nexpect scene Nowhere\n";
    RunResult strict = run(steps, {.stopAtFault = true});
    EXPECT_EQ(strict.status, RunStatus::PackagingFault);
    EXPECT_EQ(strict.message.rfind("t.play:2: ", 0), 0u) << strict.message;
    EXPECT_NE(strict.message.find("ghost"), std::string::npos) << strict.message;
}

TEST_F(RunnerTest, WithoutStopAtFaultAFaultIsOnlyRecorded) {
    RunResult result = run("launch\ntap mat\nexpect scene Nowhere\n");
    EXPECT_EQ(result.status, RunStatus::Failed);
    EXPECT_EQ(result.message.rfind("t.play:3: ", 0), 0u) << result.message;
    EXPECT_EQ(eventsSince(log, 0, "packaging fault").size(), 1u);
}

TEST_F(RunnerTest, AMisuseOfTheDeviceReachesTheLogFromTheJournal) {
    // x 2000 lies beyond the screen's width of 960. The step itself passes: the misuse is logged
    // and does not fail the run.
    ASSERT_EQ(run("launch\ntap 2000,20").status, RunStatus::Passed);
    const auto misuse = eventsSince(log, 0, "misuse");
    ASSERT_EQ(misuse.size(), 1u);
    EXPECT_NE(fieldOf(*misuse.front(), "what").find("outside the screen"), std::string::npos);
    // The complaint must arrive once, as a misuse, and not a second time as text caught from the
    // error output.
    EXPECT_TRUE(eventsSince(log, 0, "error output").empty());
}

TEST_F(RunnerTest, TheLogHoldsEachStepBeforeWhatItCaused) {
    ASSERT_EQ(run("launch\ntap door").status, RunStatus::Passed);
    const auto& entries = log.entries();
    auto step = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.event == kStepEvent && fieldOf(entry, "text") == "tap door";
    });
    ASSERT_NE(step, entries.end());
    // The search starts at the step, so a message logged before it would not be found and the
    // order is proved along with the presence.
    auto sent = std::find_if(step, entries.end(), [](const auto& entry) {
        return entry.event == "message sent" && fieldOf(entry, "name") == "touched";
    });
    EXPECT_NE(sent, entries.end());
    EXPECT_EQ(fieldOf(*step, "line"), "2");
}

}  // namespace
}  // namespace orvelle
