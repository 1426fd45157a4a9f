/*
 * Plays several scenario files in one go through playMany and checks the combined exit status, the
 * printed lines, the JUnit report and the data folders. Each test writes its scenarios into the
 * fixture's temporary folder and hands their paths to playAll, which collects the text in `out`
 * and leaves report.xml in the same folder. The last test needs no game: it checks how
 * scenarioFiles turns paths and folders into a list.
 */
#include "PlayMany.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <tinyxml2.h>

#include "engine/support/TempFolder.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

class PlayManyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.package = ORVELLE_TEST_DATA_DIR "/tools/package";
        options.screen = engine::Size{960, 640};
    }

    fs::path scenario(const std::string& name, const std::string& text) {
        const fs::path file = folder / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

    // The report path is the same for each call, and `out` keeps the text of earlier calls, so a
    // test that compares the whole text has to empty it first.
    int playAll(const std::vector<fs::path>& files) {
        return playMany(files, options, folder / "report.xml", testing::LobbyGame::make, out, err);
    }

    enginetest::TempFolder temp{"play-many"};
    fs::path folder = temp.path();
    PlayOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

// The game adds one to `launches` at a launch, so a folder shared between scenarios would show 2
// in the second. Listing a.play twice shows that even the same file gets a fresh folder each time.
TEST_F(PlayManyTest, EachScenarioStartsFromAFreshDataFolder) {
    const fs::path first = scenario("a.play", "launch\nexpect setting launches 1\n");
    const fs::path second = scenario("b.play", "launch\nexpect setting launches 1\n");
    EXPECT_EQ(playAll({first, second, first}), kExitPassed) << out.str();
    options.data = folder / "data";
    EXPECT_EQ(playAll({first, second}), kExitPassed) << out.str();
    // A named data folder is divided by position and file stem: the first scenario, a.play, plays
    // in 001-a.
    EXPECT_TRUE(fs::is_directory(folder / "data/001-a")) << "each below the data folder";
    EXPECT_TRUE(fs::is_directory(folder / "data/002-b"));
}

TEST_F(PlayManyTest, TheWorstStatusIsTheRunsAndEveryScenarioHasItsLine) {
    const fs::path passes = scenario("passes.play", "launch\n");
    const fs::path fails = scenario("fails.play", "launch\nwait 1\nexpect scene Hall\n");
    const fs::path unreadable = scenario("bad.play", "launch\nwait soon\n");
    // The order of the files does not matter to the status: here the worse one comes last, in the
    // next call it comes first.
    EXPECT_EQ(playAll({passes, fails}), kExitFailed);
    EXPECT_EQ(playAll({unreadable, passes}), kExitUnreadable);
    EXPECT_EQ(playAll({passes, passes}), kExitPassed);
    // The three runs above have already printed their lines.
    out.str("");
    playAll({passes, fails, unreadable});
    EXPECT_EQ(out.str(), "passed      " + passes.string() + "  (0 s of game time)\nFAILED      " +
                             fails.string() +
                             ":3: expect scene Hall: the running scene is Lobby\nERROR       " +
                             unreadable.string() +
                             ":2: bad number 'soon' for seconds (usage: wait S)" +
                             "\n3 scenarios: 1 passed, 1 failed, 1 unreadable or stopped\n");
}

TEST_F(PlayManyTest, TheJUnitReportHoldsEachScenarioWithItsFailureEscaped) {
    const fs::path passes = scenario("ok.play", "launch\nwait 2\n");
    // The quotes, angle bracket and ampersand would break the XML attribute if written raw.
    // Reading the report back with a parser and finding the same text proves they were escaped.
    const fs::path fails = scenario("sub/x.play", "launch\nexpect setting launches \"<1 & 2>\"\n");
    ASSERT_EQ(playAll({passes, fails}), kExitFailed);
    tinyxml2::XMLDocument report;
    ASSERT_EQ(report.LoadFile((folder / "report.xml").string().c_str()), tinyxml2::XML_SUCCESS);
    const auto* suite = report.FirstChildElement("testsuites")->FirstChildElement("testsuite");
    ASSERT_NE(suite, nullptr);
    EXPECT_EQ(suite->IntAttribute("tests"), 2);
    EXPECT_EQ(suite->IntAttribute("failures"), 1);
    EXPECT_EQ(suite->IntAttribute("errors"), 0);
    const auto* first = suite->FirstChildElement("testcase");
    EXPECT_STREQ(first->Attribute("name"), "ok.play");
    // The time is game time, taken from `wait 2`, so it is exact however long the test itself
    // runs.
    EXPECT_STREQ(first->Attribute("time"), "2.000");
    EXPECT_EQ(first->FirstChildElement("failure"), nullptr);
    EXPECT_NE(std::string(first->FirstChildElement("system-out")->GetText()).find("line 2"),
              std::string::npos)
        << "the timeline";
    const auto* second = first->NextSiblingElement("testcase");
    EXPECT_STREQ(second->Attribute("classname"), (folder / "sub").string().c_str());
    const auto* failure = second->FirstChildElement("failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->IntAttribute("line"), 2);
    EXPECT_NE(std::string(failure->Attribute("message")).find("\"<1 & 2>\""), std::string::npos)
        << failure->Attribute("message");
}

// Paths keep the order in which they are given, and a folder is replaced by its .play files, found
// at any depth and sorted. x.play is never created, yet it stays in the list: a file named
// outright is passed on without a look at the disk. notes.txt is left out.
TEST(ScenarioFiles, AFolderGivesItsScenariosInNameOrder) {
    enginetest::TempFolder temp{"scenario-files"};
    const fs::path root = temp.path();
    for (const char* name : {"b.play", "a.play", "notes.txt", "deeper/c.play"}) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "launch\n";
    }
    EXPECT_EQ(scenarioFiles({root / "x.play", root}),
              (std::vector<fs::path>{root / "x.play", root / "a.play", root / "b.play",
                                     root / "deeper/c.play"}));
}

}  // namespace
}  // namespace orvelle
