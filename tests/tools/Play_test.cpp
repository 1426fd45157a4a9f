/*
 * Runs whole scenarios through orvelle::play and checks what a user or a script sees: the exit
 * status, the timeline and summary, the JSONL events and the files left behind. The fixture's
 * play() writes the text to s.play and runs it with `options`, which a test adjusts beforehand;
 * output gathers in `out` and `err`. Runs within one test share those streams and, unless a test
 * changes it, the data folder, so later runs can find settings and pictures of earlier ones. The
 * crash test plays in a child process, since its run kills the process it is in.
 */
#include "Play.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/bridge/HostBridge.hpp"
#include "engine/support/ChildProcess.hpp"
#include "engine/support/TempFolder.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

// `orvelle play` on the lobby game, with a scenario file and a data folder of its own.
class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.package = ORVELLE_TEST_DATA_DIR "/tools/package";
        options.data = folder / "data";
        options.screen = engine::Size{192, 128};
    }

    // Overwrites the same s.play at each call. The call below needs its namespace, because this
    // member would otherwise hide the function under test. Neither stream is cleared, so a search
    // in `out` may also find text of an earlier call in the same test.
    int play(const std::string& scenario) {
        options.scenario = folder / "s.play";
        std::ofstream(*options.scenario) << scenario;
        return orvelle::play(options, testing::LobbyGame::make, out, err);
    }

    // A folder of its own, so that builds testing side by side never share one.
    enginetest::TempFolder temp{"play"};
    // Must stay below `temp`: members are initialised in the order of declaration, and this one
    // reads temp.path().
    fs::path folder = temp.path();
    PlayOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PlayTest, ExitStatusSaysHowTheRunWent) {
    EXPECT_EQ(play("launch\nexpect scene Lobby\n"), kExitPassed);
    EXPECT_EQ(play("launch\nexpect scene Hall\n"), kExitFailed);
    EXPECT_EQ(play("launch\nwait later\n"), kExitUnreadable);
    // Touching the mat brings out the packaging fault about the node ghost. Under strict the run
    // stops there with the status of unreadable input, although the scenario itself is well
    // formed.
    options.strict = true;
    EXPECT_EQ(play("launch\ntap mat\nexpect scene Lobby\n"), kExitUnreadable);
}

TEST_F(PlayTest, TheSoundTrackHoldsEveryFrameOfTheRun) {
    options.audio = folder / "track.wav";
    // 1.5 s of waiting at 60 frames a second makes the 90 frames below, and 800 * 60 = 48000 sound
    // frames a second. The launch adds no frame of its own, so the file holds 44 + 288000 bytes.
    ASSERT_EQ(play("launch\nwait 1.5\n"), kExitPassed) << err.str();
    // A 44-byte header, then 90 frames of 800 stereo 16-bit frames of sound.
    EXPECT_EQ(fs::file_size(*options.audio), 44u + 90u * 800 * 2 * 2);

    // The parent folder does not exist and is not made for the track, so opening the file fails
    // and the run counts as unreadable input.
    options.audio = folder / "missing" / "track.wav";
    EXPECT_EQ(play("launch\n"), kExitUnreadable);
    EXPECT_NE(err.str().find("cannot write " + options.audio->string()), std::string::npos)
        << err.str();
}

TEST_F(PlayTest, AnUnreadableScenarioIsNamedWithItsLineAndNothingIsPlayed) {
    ASSERT_EQ(play("launch\n\ntap 3,y\n"), kExitUnreadable);
    EXPECT_NE(err.str().find("s.play:3: bad point '3,y'"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST_F(PlayTest, AFailureNamesItsLineAndWhatWasSeenEvenWhenQuiet) {
    options.quiet = true;
    ASSERT_EQ(play("launch\nexpect music none\n"), kExitFailed);
    EXPECT_NE(out.str().find("s.play:2: expect music none: the music is tune.mp3"),
              std::string::npos)
        << out.str();
    // Quiet drops the timeline but keeps the failure and the summary, which are what a caller
    // needs to act on.
    EXPECT_EQ(out.str().find("scene built"), std::string::npos)
        << "quiet still printed the timeline";
    EXPECT_NE(out.str().find("summary"), std::string::npos);
}

// The game goes on over the stand-in of what the package lacks, and the run fails for it.
TEST_F(PlayTest, TheSummaryListsScenesPhotosAndFaults) {
    // Both taps on the door make the game write shot.png, the second over the first. The numbered
    // copies keep the two pictures apart, which is why the summary lists three paths for two
    // photos. The tap on the mat then brings out the fault about ghost that fails the run.
    ASSERT_EQ(play("launch\ntap door\nwait 0.1\ntap door\nwait 0.1\ntap mat\n"), kExitFailed);
    EXPECT_NE(out.str().find("FAILED the package has 1 packaging fault (under faults below)\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("  result   failed\n"), std::string::npos);
    const fs::path data = folder / "data";
    EXPECT_NE(out.str().find("  scenes   Lobby\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  photos   " + (data / "photo-01-Lobby.png").string() + "\n" +
                             "           " + (data / "photo-02-Lobby.png").string() + "\n" +
                             "           " + (data / "shot.png").string() +
                             "  (the game's file, written 2 times)\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("  faults   node \"ghost\" is missing"), std::string::npos);
    EXPECT_NE(out.str().find("bride: crown=- dress=-"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "shot.png"));
}

// The name of the run's folder as the summary gives it, with the note after it.
std::pair<fs::path, std::string> namedFolder(const std::string& text) {
    // Searches from the start, so the text should hold the summary of one run; tests with several
    // runs empty `out` in between. The label is 11 characters long. From "  folder   /tmp/x
    // (kept)" this gives "/tmp/x" and "(kept)": the two spaces before the bracket are skipped, the
    // brackets stay. A note must follow the path.
    auto at = text.find("  folder   ");
    if (at == std::string::npos) {
        // An empty path tells the caller that the summary has no folder line.
        return {};
    }
    at += 11;
    const auto note = text.find("  (", at);
    const auto end = text.find('\n', at);
    return {text.substr(at, note - at), text.substr(note + 2, end - note - 2)};
}

TEST_F(PlayTest, ATemporaryFolderStaysOnlyWithPicturesOrWhenAskedTo) {
    // Without a data folder the run makes a temporary one, and whether it survives is what is
    // tested here.
    options.data.reset();
    ASSERT_EQ(play("launch\ntap door\nwait 0.1\nexpect photo\n"), kExitPassed);
    auto [withPhoto, photoNote] = namedFolder(out.str());
    EXPECT_EQ(photoNote, "(temporary, kept: it holds the pictures)");
    EXPECT_TRUE(fs::exists(withPhoto / "shot.png")) << withPhoto;
    EXPECT_TRUE(fs::exists(withPhoto / "photo-01-Lobby.png"));
    // The run leaves this folder on purpose and it lies outside the fixture's own, so the test has
    // to remove it.
    fs::remove_all(withPhoto);

    out.str("");
    ASSERT_EQ(play("launch\nwait 0.1\n"), kExitPassed);
    auto [plain, plainNote] = namedFolder(out.str());
    EXPECT_EQ(plainNote, "(temporary, removed at exit)");
    // Needed before the next check: an empty path does not exist either, so a missing folder line
    // would otherwise pass as a removed folder.
    EXPECT_FALSE(plain.empty());
    EXPECT_FALSE(fs::exists(plain)) << plain;

    out.str("");
    options.keep = true;
    ASSERT_EQ(play("launch\nwait 0.1\n"), kExitPassed);
    auto [kept, keptNote] = namedFolder(out.str());
    EXPECT_EQ(keptNote, "(temporary, kept: --keep)");
    EXPECT_TRUE(fs::exists(kept)) << kept;
    fs::remove_all(kept);
}

TEST_F(PlayTest, ADataFolderKeepsSettingsAndPhotosForTheNextRun) {
    ASSERT_EQ(play("launch\ntap door\nwait 0.1\nexpect setting launches 1\n"), kExitPassed);
    ASSERT_TRUE(fs::exists(folder / "data" / "shot.png"));
    // The second run finds 1 stored by the first and counts on to 2. It taps nothing, so the
    // shot.png found afterwards is the one the first run wrote.
    EXPECT_EQ(play("launch\nexpect setting launches 2\n"), kExitPassed) << out.str();
    EXPECT_TRUE(fs::exists(folder / "data" / "shot.png"));
    EXPECT_NE(out.str().find("  (kept)"), std::string::npos);
}

// A line that is not a complete JSON value, an empty one included, makes parse throw and so fails
// the test. Reading a file this way therefore also proves that each line is a record of its own.
std::vector<nlohmann::json> jsonLines(std::istream& in) {
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// The store's file cannot be made where a folder stands (a read-only folder would not stop
// root): the run that relied on it has not passed, and says so even when quiet.
TEST_F(PlayTest, SettingsThatCannotBeWrittenAreAFaultOfTheRun) {
    const fs::path data = folder / "data";
    // The folder is given content so that a plain remove cannot clear it out of the way either.
    fs::create_directories(data / "settings.json.tmp" / "in the way");
    options.quiet = true;
    options.jsonl = folder / "events.jsonl";

    // The status is not kExitFailed: no expectation is reported as failed, and the result record
    // below calls the run unsaved.
    EXPECT_EQ(play("launch\nexpect setting launches 1\n"), kExitUnreadable);

    const std::string fault =
        "settings: 2 writes could not reach " + (data / "settings.json").string();
    EXPECT_NE(out.str().find("  faults   " + fault + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  result   the settings file could not be written\n"),
              std::string::npos)
        << out.str();
    std::ifstream in(*options.jsonl);
    const std::vector<nlohmann::json> events = jsonLines(in);
    ASSERT_FALSE(events.empty());
    // The event has to be tested before the key: `e` is const, and on a const object nlohmann's
    // operator[] requires the key to be present. Events of other kinds need not have one.
    const auto launches = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e["event"] == "setting written" && e["key"] == "launches";
    });
    ASSERT_NE(launches, events.end());
    EXPECT_EQ((*launches)["saved"], false);
    const nlohmann::json& result = events.back();
    EXPECT_EQ(result["result"], "unsaved");
    EXPECT_EQ(result["exit"], kExitUnreadable);
    EXPECT_EQ(result["message"], fault);
}

TEST_F(PlayTest, JsonlHasOneObjectPerTimelineEventThenTheResult) {
    options.jsonl = folder / "events.jsonl";
    ASSERT_EQ(play("launch\ntap door\n"), kExitPassed);
    std::ifstream in(*options.jsonl);
    std::vector<nlohmann::json> events = jsonLines(in);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "result");
    EXPECT_EQ(events.back()["result"], "passed");
    EXPECT_EQ(events.back()["exit"], 0);
    EXPECT_FALSE(events.back().contains("line"));
    // The result record is no timeline event, so it is taken off before the fields are checked and
    // the events are counted against the printed lines.
    events.pop_back();
    for (const auto& event : events) {
        EXPECT_TRUE(event.contains("t") && event.contains("scene") && event.contains("event"))
            << event;
    }
    auto touched = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e["event"] == "message sent" && e["name"] == "touched";
    });
    ASSERT_NE(touched, events.end());
    EXPECT_EQ((*touched)["scene"], "Lobby");
    EXPECT_TRUE((*touched)["params"].is_object());
    // Each timeline event takes exactly one printed line, so the line ends before the summary must
    // be as many as the records left.
    std::string timeline = out.str().substr(0, out.str().find("summary\n"));
    EXPECT_EQ(static_cast<std::size_t>(std::count(timeline.begin(), timeline.end(), '\n')),
              events.size());
}

// The lobby game, which dies on the spot when the host says "crash".
class CrashingLobby : public testing::LobbyGame {
  public:
    // std::abort runs no destructors, so text still held in a stream's buffer at that moment is
    // lost. That is what makes it a test of flushing; an exception or a normal exit could write
    // the rest out on the way.
    bool launched(engine::Engine& engine) override {
        const bool ok = LobbyGame::launched(engine);
        engine.bridge().setReceiver([](std::string_view text) {
            if (text == "crash") {
                std::abort();
            }
        });
        return ok;
    }
    static std::unique_ptr<engine::Application> make() { return std::make_unique<CrashingLobby>(); }
};

// Everything that can still be read from a pipe whose writers have all gone.
std::string drain(int fd) {
    // read gives 0 once the last writing end is closed and -1 on an error, and either ends the
    // loop. A writing end left open in this process would make it wait for ever.
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// A run that dies, its standard output a pipe: the timeline and the JSONL file hold every
// event up to the last one before the crash (the game hearing "crash"); none stayed behind in
// a buffer.
TEST_F(PlayTest, WhatARunPrintedBeforeItCrashedReachesThePipeAndTheJsonl) {
    options.scenario = folder / "s.play";
    std::ofstream(*options.scenario) << "launch\ntap door\nwait 0.1\nhost-raw crash\nwait 1\n";
    options.jsonl = folder / "events.jsonl";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);

    // The pipe is read only after inChild has returned with how the child ended, so the scenario
    // must stay short enough for its timeline to fit into the pipe's buffer; a longer one would
    // block the child in its write.
    const enginetest::ChildEnd end = enginetest::inChild([&] {
        ::dup2(pipe[1], STDOUT_FILENO);
        // Plays on the real std::cout, whose descriptor now leads into the pipe. The string
        // streams of the fixture would not do: what the child writes to its memory never reaches
        // the parent.
        orvelle::play(options, CrashingLobby::make, std::cout, std::cerr);
        return 0;
    });
    ::close(pipe[1]);
    const std::string timeline = drain(pipe[0]);
    ::close(pipe[0]);

    ASSERT_EQ(end.signal, SIGABRT) << "the run did not crash where it was meant to";
    EXPECT_NE(timeline.find("line 4    host-raw crash\n"), std::string::npos) << timeline;
    // `wait 1` follows in the scenario, so ending on this line shows that the crash came while the
    // message was being delivered.
    EXPECT_TRUE(timeline.ends_with("message received    crash\n")) << timeline;
    std::ifstream in(*options.jsonl);
    const std::vector<nlohmann::json> events = jsonLines(in);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "message received");
    EXPECT_EQ(events.back()["text"], "crash");
    EXPECT_EQ(static_cast<std::size_t>(std::count(timeline.begin(), timeline.end(), '\n')),
              events.size());
}

// A scenario and the final JSONL record it should lead to. `result` also serves as the printed
// name of the case.
struct Ending {
    std::string scenario;
    std::string result;
    int line;  // 0: none
    int exit;
    bool strict = false;
};
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.result;
}

class JsonlEnding : public PlayTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(JsonlEnding, TheLastRecordSaysHowTheRunEnded) {
    options.jsonl = folder / "events.jsonl";
    options.strict = GetParam().strict;
    EXPECT_EQ(play(GetParam().scenario), GetParam().exit);
    std::ifstream in(*options.jsonl);
    std::vector<nlohmann::json> events = jsonLines(in);
    ASSERT_FALSE(events.empty());
    const nlohmann::json& last = events.back();
    EXPECT_EQ(last["event"], "result");
    EXPECT_EQ(last["result"], GetParam().result);
    EXPECT_EQ(last["exit"], GetParam().exit);
    // A missing "line" reads as 0, which is how the table says that no line is to blame.
    EXPECT_EQ(last.value("line", 0), GetParam().line) << last;
    // An empty scenario has no line to point at but still needs a reason, hence the second
    // condition; a passed run has neither line nor message.
    EXPECT_EQ(last.contains("message"), GetParam().line > 0 || GetParam().result == "unreadable");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, JsonlEnding,
    ::testing::Values(Ending{"launch\nwait 1\n", "passed", 0, kExitPassed},
                      Ending{"launch\n\nexpect scene Hall\nwait 1\n", "failed", 3, kExitFailed},
                      Ending{"launch\nwait soon\n", "unreadable", 2, kExitUnreadable},
                      Ending{"", "unreadable", 0, kExitUnreadable},
                      Ending{"launch\ntap mat\nwait 1\n", "stopped", 2, kExitUnreadable, true}));

TEST_F(PlayTest, JsonlToStandardOutputSendsTheTimelineToTheErrorOutput) {
    options.jsonl = std::string(kStandardStream);
    // jsonLines parses all of `out`, so a single timeline or summary line straying into it would
    // throw.
    ASSERT_EQ(play("launch\ntap door\n"), kExitPassed);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> events = jsonLines(lines);
    ASSERT_GT(events.size(), 2u);
    EXPECT_EQ(events.front()["event"], "step");
    EXPECT_EQ(events.back()["event"], "result");
    EXPECT_NE(err.str().find("touch"), std::string::npos);
    EXPECT_NE(err.str().find("summary\n"), std::string::npos);
}

TEST_F(PlayTest, AScenarioCanComeFromStandardInput) {
    std::istringstream input("\xEF\xBB\xBFlaunch\nexpect scene Hall\n");
    options.input = &input;
    options.scenario = std::string(kStandardStream);
    EXPECT_EQ(orvelle::play(options, testing::LobbyGame::make, out, err), kExitFailed);
    EXPECT_NE(out.str().find("FAILED <stdin>:2: expect scene Hall"), std::string::npos)
        << out.str() << err.str();
}

// One way for a scenario file to be unusable. `make` prepares the path, and may leave it without a
// file, as the case "missing" does.
struct BadInput {
    std::string name;
    std::function<void(const fs::path& scenario)> make;  // writes the scenario at that path
    std::string says;
};
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.name;
}

class UnreadableScenario : public PlayTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(UnreadableScenario, IsAReadErrorAndNothingIsPlayed) {
    options.scenario = folder / "s.play";
    GetParam().make(*options.scenario);
    // Calls orvelle::play directly, because the fixture's play() would first write a proper file
    // over what `make` prepared.
    EXPECT_EQ(orvelle::play(options, testing::LobbyGame::make, out, err), kExitUnreadable);
    EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("result   passed"), std::string::npos) << out.str();
    EXPECT_FALSE(fs::exists(folder / "data"));
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UnreadableScenario,
    ::testing::Values(
        BadInput{"folder", [](const fs::path& at) { fs::create_directories(at); },
                 "s.play: is a folder, not a scenario file"},
        BadInput{"empty", [](const fs::path& at) { write(at, ""); },
                 "s.play: the scenario is empty"},
        BadInput{"comments", [](const fs::path& at) { write(at, "# only a note\n\n"); },
                 "s.play: the scenario is empty"},
        BadInput{"no launch", [](const fs::path& at) { write(at, "answer showAd off\n"); },
                 "s.play: the scenario never launches the game"},
        BadInput{"missing", [](const fs::path&) {}, "s.play: cannot open the scenario file"}),
    [](const ::testing::TestParamInfo<BadInput>& input) {
        // GoogleTest takes only letters, digits and underscores in the name of a case, so "no
        // launch" becomes "no_launch".
        std::string name = input.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(PlayTest, TheTimelineShowsOnlyTheKindsAskedFor) {
    options.filter = EventFilter({"step", "touch"}, {});
    ASSERT_EQ(play("launch\ntap door\n"), kExitPassed);
    // The filter is for the timeline; the summary has lines of other shapes and is cut off before
    // the check.
    std::string timeline = out.str().substr(0, out.str().find("summary\n"));
    std::istringstream lines(timeline);
    int shown = 0;
    for (std::string line; std::getline(lines, line); ++shown) {
        EXPECT_TRUE(line.find("  step  ") != std::string::npos ||
                    line.find("  touch  ") != std::string::npos)
            << line;
    }
    EXPECT_EQ(shown, 3);  // two steps and one touch
}

TEST_F(PlayTest, AMissingPackageOrAnUnwritableEventFileIsUnreadableInput) {
    options.package = folder / "no-package";
    EXPECT_EQ(play("launch\n"), kExitUnreadable);
    EXPECT_NE(err.str().find("no package at"), std::string::npos);
    // The good package is put back so that the second refusal can only come from the event file,
    // whose folder does not exist.
    options.package = ORVELLE_TEST_DATA_DIR "/tools/package";
    options.jsonl = folder / "missing-dir" / "events.jsonl";
    EXPECT_EQ(play("launch\n"), kExitUnreadable);
}

}  // namespace
}  // namespace orvelle
