/*
 * Tests check(), which plays the built-in story on a game, builds the given scenes one by one and
 * reports the packaging faults it met, as text or as JSON. The runs that get that far use the
 * lobby game, on which the story stops early, so their exit code is kExitFailed whatever else is
 * found. What is asserted is therefore the report itself: the unreached scenes, the faults and the
 * scene that asked for each missing picture.
 */
#include "Check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <sstream>

#include "Play.hpp"
#include "engine/support/TempFolder.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

// A scene that asks for a picture the package lacks while it is built.
std::unique_ptr<engine::Scene> makeProbe(engine::Engine& engine) {
    // A fault is put down to the scene named here, so the name must be set before the picture is
    // asked for. It is cleared afterwards so that later faults are not blamed on "Probe".
    engine.setBuildingScene("Probe");
    auto scene = engine::Scene::create(engine, {.sceneClass = "Probe"});
    scene->addChild(engine::Sprite::create(engine, "nothing.png"));
    engine.setBuildingScene({});
    return scene;
}

TEST(Check, BuildsTheGivenScenesAndListsEveryFaultWithTheSceneThatAsked) {
    auto makeLobby = [](engine::Engine& engine) {
        return engine::Scene::create(engine, {.sceneClass = "Lobby"});
    };
    CheckOptions options{.package = ORVELLE_TEST_DATA_DIR "/tools/package",
                         .scenes = {{"Lobby", makeLobby}, {"Probe", makeProbe}}};
    std::ostringstream out;
    std::ostringstream err;
    // The built-in story is not the lobby game's, so it stops early; the scenes are still built.
    EXPECT_EQ(check(options, testing::LobbyGame::make, out, err), kExitFailed);
    std::string text = out.str();
    // Searching backwards from position 0 can match only at the very start, so this checks what
    // the text begins with.
    EXPECT_EQ(text.rfind("story: stopped at story.play:", 0), 0u) << text;
    EXPECT_NE(text.find("scenes the story did not reach: 1\n  Probe\n"), std::string::npos) << text;
    EXPECT_NE(text.find("packaging faults: 1\n  picture \"nothing.png\" is missing"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("asked by scene: Probe"), std::string::npos) << text;
}

TEST(Check, ListsAParticleFileWithAFaultThatNoSceneLoads) {
    enginetest::TempFolder package;
    // The broken file goes into a copy, which keeps the package shared with the other tests
    // unchanged. The whole tree is copied because the write below needs its "particles" folder to
    // exist.
    std::filesystem::copy(ORVELLE_TEST_DATA_DIR "/tools/package", package.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(package.path() / "particles" / "broken.plist")
        << "<plist>\n<dict>\n<key>speed</key>\n</dict>\n</plist>\n";
    auto makeLobby = [](engine::Engine& engine) {
        return engine::Scene::create(engine, {.sceneClass = "Lobby"});
    };
    CheckOptions options{.package = package.path(), .scenes = {{"Lobby", makeLobby}}};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(check(options, testing::LobbyGame::make, out, err), kExitFailed);
    const std::string text = out.str();
    EXPECT_NE(text.find("packaging faults: 1\n  particle \"particles/broken.plist\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("particles/broken.plist:3: key \"speed\" has no value"), std::string::npos)
        << text;
}

TEST(Check, AsJsonTheSameFindingsAreRecords) {
    auto makeLobby = [](engine::Engine& engine) {
        return engine::Scene::create(engine, {.sceneClass = "Lobby"});
    };
    CheckOptions options{.package = ORVELLE_TEST_DATA_DIR "/tools/package",
                         .scenes = {{"Lobby", makeLobby}, {"Probe", makeProbe}},
                         .json = true};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(check(options, testing::LobbyGame::make, out, err), kExitFailed);
    // The whole output is parsed at once, so one stray line of plain text beside the document
    // would make this throw.
    const auto document = nlohmann::json::parse(out.str());
    EXPECT_EQ(document["story"].get<std::string>().rfind("stopped at story.play:", 0), 0u);
    EXPECT_EQ(document["unreached"], nlohmann::json::array({"Probe"}));
    EXPECT_EQ(document["built"], 2);
    ASSERT_EQ(document["faults"].size(), 1u);
    EXPECT_NE(document["faults"][0].get<std::string>().find("asked by scene: Probe"),
              std::string::npos);
    EXPECT_EQ(document["exit"], kExitFailed);
    // Each scene built on its own, as node records: what answers touches among them.
    ASSERT_EQ(document["scenes"].size(), 2u);
    // Scenes keep the order they were given in, so index 1 is "Probe". Its first node is the scene
    // itself and the second the sprite, which listens to no touches and is therefore marked as
    // decoration.
    EXPECT_EQ(document["scenes"][1]["scene"], "Probe");
    EXPECT_EQ(document["scenes"][1]["nodes"][0]["kind"], "scene");
    EXPECT_EQ(document["scenes"][1]["nodes"][1]["decoration"], true);
}

TEST(Check, AMissingPackageIsUnreadableInput) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(check({.package = "/nonexistent/package"}, testing::LobbyGame::make, out, err),
              kExitUnreadable);
    EXPECT_NE(err.str().find("no package at /nonexistent/package"), std::string::npos);
}

}  // namespace
}  // namespace orvelle
