#include "Nodes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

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
    layer->child<engine::ParticleEffect>("still")->stop();
    return scene;
}

class NodesTest : public ::testing::Test {
  protected:
    int nodesOf(const std::string& sceneClass) {
        NodesOptions options{.package = ORVELLE_TEST_DATA_DIR "/tools/package",
                             .sceneClass = sceneClass,
                             .after = 1,
                             .screen = engine::Size{192, 128}};
        return nodes(options, scenes, testing::LobbyGame::make, out, err);
    }

    std::vector<SceneToBuild> scenes{
        {"Lobby", [](engine::Engine& engine) { return engine::Scene::create(engine, {}); }},
        {"Hall", makeHall},
        {"Fountains", makeFountains}};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(NodesTest, TheStartUpsOwnSceneIsShownAsTheGameMadeIt) {
    ASSERT_EQ(nodesOf("Lobby"), kExitPassed) << err.str();
    EXPECT_EQ(out.str().rfind("Lobby at 1 s\ntouches are on\nLobby ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\n      sign "), std::string::npos) << "the game's own tree";
}

TEST_F(NodesTest, AnotherSceneIsBuiltOnItsOwnOnceTheStartUpHasSettled) {
    ASSERT_EQ(nodesOf("Hall"), kExitPassed) << err.str();
    EXPECT_EQ(out.str().rfind("Hall at ", 0), 0u) << out.str();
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
    EXPECT_EQ(nodesOf("Hall"), kExitPassed) << "a scene of the package's own pictures";
}

TEST_F(NodesTest, AnEmitterShowsWhetherItEmitsAndHowManyParticlesAreAlive) {
    ASSERT_EQ(nodesOf("Fountains"), kExitPassed) << err.str();
    EXPECT_THAT(out.str(), ::testing::ContainsRegex(
                               "\n    spray .*  emitting yes  alive 60  file particles/fountain"));
    EXPECT_THAT(out.str(), ::testing::ContainsRegex(
                               "\n    still .*  emitting no  alive 0  file particles/fountain"));
}

TEST_F(NodesTest, AnUnknownClassNamesTheKnownOnes) {
    EXPECT_EQ(nodesOf("Attic"), kExitUnreadable);
    EXPECT_EQ(err.str(), "orvelle: no scene class 'Attic' (one of Lobby, Hall, Fountains)\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace orvelle
