/*
 * Runs the node listing on small scenes and checks its exit code, its printed tree, its JSON
 * records and its error text. The fixture hands nodes() a table of scene builders and the lobby
 * game's start hook, and collects what is printed in two string streams. A request for the lobby
 * shows the scene the start-up made, while the other classes come from their builders in the
 * table. The text tests and the JSON test read the same lobby, so a change to that game's tree can
 * break both.
 */
#include "Nodes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Play.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

// A scene the lobby game never shows on its own: a layer holding the sprite "door".
std::unique_ptr<engine::Scene> makeHall(engine::Engine& engine) {
    auto scene = engine::Scene::create(engine, {.sceneClass = "Hall"});
    auto* layer = scene->addChild(std::make_unique<engine::Node>(engine));
    auto* door = layer->addChild(engine::Sprite::create(engine, "door.png"));
    door->setName("door");
    door->setPosition({60, 40});
    return scene;
}

// A scene with two emitters of one particle a frame, each living a second: "spray" emits,
// "still" was stopped at once.
std::unique_ptr<engine::Scene> makeFountains(engine::Engine& engine) {
    auto scene = engine::Scene::create(engine, {.sceneClass = "Fountains"});
    auto* layer = scene->addChild(std::make_unique<engine::Node>(engine));
    for (const char* name : {"spray", "still"}) {
        auto* effect =
            layer->addChild(engine::ParticleEffect::create(engine, "particles/fountain.plist"));
        effect->setName(name);
    }
    // Stopped before a frame has run, so the count is 0 from the start, with no older particles
    // left to die out.
    layer->child<engine::ParticleEffect>("still")->stop();
    return scene;
}

class NodesTest : public ::testing::Test {
  protected:
    // Returns the exit code and leaves the text in out and err. Neither stream is cleared here, so
    // a second call in one test adds to the first one's text.
    int nodesOf(const std::string& sceneClass, bool json = false) {
        NodesOptions options{.package = ORVELLE_TEST_DATA_DIR "/tools/package",
                             .sceneClass = sceneClass,
                             .after = 1,
                             .screen = engine::Size{192, 128}};
        options.json = json;
        return nodes(options, scenes, testing::LobbyGame::make, out, err);
    }

    // The order counts: the message for an unknown class lists these names as they stand here. Not
    // const, so that a test can add a scene of its own before it calls nodesOf.
    std::vector<SceneToBuild> scenes{
        {"Lobby", [](engine::Engine& engine) { return engine::Scene::create(engine, {}); }},
        {"Hall", makeHall},
        {"Fountains", makeFountains}};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(NodesTest, TheStartUpsOwnSceneIsShownAsTheGameMadeIt) {
    ASSERT_EQ(nodesOf("Lobby"), kExitPassed) << err.str();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // opening lines and not just some line further down.
    EXPECT_EQ(out.str().rfind("Lobby at 1 s\ntouches are on\nLobby ", 0), 0u) << out.str();
    // The table's builder for the lobby adds no nodes, so "sign" can only come from the scene the
    // start-up made.
    EXPECT_NE(out.str().find("\n      sign "), std::string::npos) << "the game's own tree";
}

// What answers a touch on each node: a button, a listener of its own, a target its scene
// tests, or nothing (a decoration); and why a touch cannot land.
TEST_F(NodesTest, EachNodeSaysWhatAnswersATouchOnIt) {
    ASSERT_EQ(nodesOf("Lobby"), kExitPassed) << err.str();
    const std::string text = out.str();
    // On this small screen the door stands in sight, the mat and the menu beyond its edge.
    EXPECT_THAT(text, ::testing::ContainsRegex("\n    door +sprite .* touch yes, target "));
    EXPECT_THAT(text,
                ::testing::ContainsRegex("\n  \\(unnamed\\) +node .* touch yes, own listener\n"));
    EXPECT_THAT(text, ::testing::ContainsRegex("\n    frame +node .* touch no: decoration\n"));
    EXPECT_THAT(text,
                ::testing::ContainsRegex("\n    mat +node .* touch no: off screen, target\n"));
    EXPECT_THAT(text, ::testing::ContainsRegex(
                          "\n      curtain +menuItem .* touch no: off screen, button "));
    // The lamp is not named as hidden itself: the reason given is the node above it that hides it.
    EXPECT_THAT(text,
                ::testing::ContainsRegex("\n      lamp +sprite .* touch no: hidden with attic "));
}

TEST_F(NodesTest, AnotherSceneIsBuiltOnItsOwnOnceTheStartUpHasSettled) {
    ASSERT_EQ(nodesOf("Hall"), kExitPassed) << err.str();
    EXPECT_EQ(out.str().rfind("Hall at ", 0), 0u) << out.str();
    // Both scenes have a "door". The one at 60,40 is makeHall's, while the lobby's stands at x
    // 150, so a mix-up of the two would show here.
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("\n    door +sprite +at 60,40 +100x100 "));
    EXPECT_EQ(out.str().find("sign"), std::string::npos);
}

// The tree shows the stand-in of what the package lacks; the fault follows it and fails the run.
TEST_F(NodesTest, APackagingFaultIsListedAfterTheTreeAndFailsTheRun) {
    scenes.push_back(
        {"Cellar", [](engine::Engine& engine) {
             auto scene = engine::Scene::create(engine, {.sceneClass = "Cellar"});
             scene->addChild(engine::Sprite::create(engine, "barrel.png"))->setName("barrel");
             return scene;
         }});
    ASSERT_EQ(nodesOf("Cellar"), kExitFailed) << err.str();
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("\n  barrel +sprite "));
    EXPECT_THAT(err.str(),
                ::testing::StartsWith("packaging fault: picture \"barrel.png\" is missing"));
    // Faults do not carry over from the run before: the cellar is still in the table, but a run
    // for the hall does not meet its missing picture.
    EXPECT_EQ(nodesOf("Hall"), kExitPassed) << "a scene of the package's own pictures";
}

TEST_F(NodesTest, AnEmitterShowsWhetherItEmitsAndHowManyParticlesAreAlive) {
    ASSERT_EQ(nodesOf("Fountains"), kExitPassed) << err.str();
    // At 60 frames a second, one particle a frame and a life of one second, the second that
    // nodesOf lets pass fills the emitter to 1 x 60 = 60.
    EXPECT_THAT(out.str(), ::testing::ContainsRegex(
                               "\n    spray .*  emitting yes  alive 60  file particles/fountain"));
    EXPECT_THAT(out.str(), ::testing::ContainsRegex(
                               "\n    still .*  emitting no  alive 0  file particles/fountain"));
}

// The same tree as records: what takes touches, and why a node cannot be reached.
TEST_F(NodesTest, AsJsonEachNodeIsARecord) {
    ASSERT_EQ(nodesOf("Lobby", true), kExitPassed) << err.str();
    const auto document = nlohmann::json::parse(out.str());
    EXPECT_EQ(document["scene"], "Lobby");
    EXPECT_EQ(document["touchesOn"], true);
    std::map<std::string, nlohmann::json> byName;
    for (const auto& record : document["nodes"]) {
        // A later record replaces an earlier one of the same name. The lookups below use at(),
        // which throws on a missing name instead of adding an empty record.
        byName[record["name"].get<std::string>()] = record;
    }
    const auto& door = byName.at("door");
    EXPECT_EQ(door["path"], "door");
    EXPECT_EQ(door["kind"], "sprite");
    EXPECT_EQ(door["x"], 150);
    EXPECT_EQ(door["width"], 100);
    EXPECT_EQ(door["touch"], true);
    EXPECT_EQ(door["takes"], "target");
    EXPECT_EQ(door["decoration"], false);
    EXPECT_EQ(door["picture"], "door.png");
    // The record keeps apart what the text runs together: a touch can land on the frame, yet
    // nothing takes it, which the text prints as "touch no: decoration".
    EXPECT_EQ(byName.at("frame")["touch"], true);
    EXPECT_EQ(byName.at("frame")["takes"], "");
    EXPECT_EQ(byName.at("frame")["decoration"], true);
    EXPECT_EQ(byName.at("mat")["touch"], false);
    EXPECT_EQ(byName.at("mat")["takes"], "target");
    EXPECT_EQ(byName.at("curtain")["takes"], "button");
    EXPECT_EQ(byName.at("curtain")["decoration"], false);
    // Depth counts from 0 at the scene, and the text indents two spaces a level: 3 here matches
    // the curtain's six spaces there.
    EXPECT_EQ(byName.at("curtain")["depth"], 3);
    EXPECT_EQ(byName.at("hood")["takes"], "listener");
    EXPECT_EQ(byName.at("lamp")["touch"], false);
    EXPECT_EQ(byName.at("lamp")["why"], "hidden with attic");
    EXPECT_EQ(document["nodes"][0]["kind"], "scene");
}

TEST_F(NodesTest, AnUnknownClassNamesTheKnownOnes) {
    EXPECT_EQ(nodesOf("Attic"), kExitUnreadable);
    EXPECT_EQ(err.str(), "orvelle: no scene class 'Attic' (one of Lobby, Hall, Fountains)\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace orvelle
