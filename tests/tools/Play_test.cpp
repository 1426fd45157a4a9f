#include "Play.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

// `orvelle play` on the lobby game, with a scenario file and a data folder of its own.
class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("play-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.package = ORVELLE_TEST_DATA_DIR "/tools/package";
        options.data = folder / "data";
        options.screen = engine::Size{192, 128};
    }
    void TearDown() override { fs::remove_all(folder); }

    int play(const std::string& scenario) {
        options.scenario = folder / "s.play";
        std::ofstream(*options.scenario) << scenario;
        return orvelle::play(options, testing::LobbyGame::make, out, err);
    }

    fs::path folder;
    PlayOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PlayTest, ExitStatusSaysHowTheRunWent) {
    EXPECT_EQ(play("launch\nexpect scene Lobby\n"), kExitPassed);
    EXPECT_EQ(play("launch\nexpect scene Hall\n"), kExitFailed);
    EXPECT_EQ(play("launch\nwait later\n"), kExitUnreadable);
    options.strict = true;
    EXPECT_EQ(play("launch\ntap mat\nexpect scene Lobby\n"), kExitUnreadable);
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
    EXPECT_EQ(out.str().find("scene built"), std::string::npos)
        << "quiet still printed the timeline";
    EXPECT_NE(out.str().find("summary"), std::string::npos);
}

TEST_F(PlayTest, TheSummaryListsScenesPhotosAndFaults) {
    ASSERT_EQ(play("launch\ntap door\nwait 0.1\ntap door\nwait 0.1\ntap mat\n"), kExitPassed);
    fs::path photo = folder / "data" / "shot.png";
    EXPECT_NE(out.str().find("scenes   Lobby\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("photos   " + photo.string() + "  (written 2 times)"),
              std::string::npos);
    EXPECT_NE(out.str().find("faults   node \"ghost\" is missing"), std::string::npos);
    EXPECT_NE(out.str().find("bride: crown=- dress=-"), std::string::npos);
    EXPECT_TRUE(fs::exists(photo));
}

TEST_F(PlayTest, WithoutADataFolderAFreshTemporaryOneIsNamedAndKept) {
    options.data.reset();
    ASSERT_EQ(play("launch\ntap door\nwait 0.1\nexpect photo\n"), kExitPassed);
    std::string text = out.str();
    auto at = text.find("folder   ");
    ASSERT_NE(at, std::string::npos);
    std::string named = text.substr(at + 9, text.find("  (temporary)", at) - at - 9);
    EXPECT_TRUE(fs::exists(fs::path(named) / "shot.png")) << named;
    fs::remove_all(named);
}

TEST_F(PlayTest, ADataFolderKeepsSettingsAndPhotosForTheNextRun) {
    ASSERT_EQ(play("launch\ntap door\nwait 0.1\nexpect setting launches 1\n"), kExitPassed);
    ASSERT_TRUE(fs::exists(folder / "data" / "shot.png"));
    EXPECT_EQ(play("launch\nexpect setting launches 2\n"), kExitPassed) << out.str();
    EXPECT_TRUE(fs::exists(folder / "data" / "shot.png"));
    EXPECT_NE(out.str().find("  (kept)"), std::string::npos);
}

TEST_F(PlayTest, JsonlHasOneObjectPerTimelineEvent) {
    options.jsonl = folder / "events.jsonl";
    ASSERT_EQ(play("launch\ntap door\n"), kExitPassed);
    std::ifstream in(*options.jsonl);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    ASSERT_FALSE(events.empty());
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
    std::string timeline = out.str().substr(0, out.str().find("summary\n"));
    EXPECT_EQ(static_cast<std::size_t>(std::count(timeline.begin(), timeline.end(), '\n')),
              events.size());
}

TEST_F(PlayTest, AMissingPackageOrAnUnwritableEventFileIsUnreadableInput) {
    options.package = folder / "no-package";
    EXPECT_EQ(play("launch\n"), kExitUnreadable);
    EXPECT_NE(err.str().find("no package at"), std::string::npos);
    options.package = ORVELLE_TEST_DATA_DIR "/tools/package";
    options.jsonl = folder / "missing-dir" / "events.jsonl";
    EXPECT_EQ(play("launch\n"), kExitUnreadable);
}

}  // namespace
}  // namespace orvelle
