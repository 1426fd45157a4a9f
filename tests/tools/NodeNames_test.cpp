#include "NodeNames.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Held.hpp"
#include "engine/support/TempFolder.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A scene that makes "lantern" as it is built but puts it on stage only as it enters, as the
// game's scenes hold their layouts until then; and "hatch", hidden inside "cellar".
class Porch : public engine::Scene {
  public:
    explicit Porch(engine::Engine& engine) : engine::Scene(engine, {.sceneClass = "Porch"}) {
        auto lantern = std::make_unique<engine::Node>(engine);
        lantern->setName("lantern");
        lantern_ = engine::Held<engine::Node>(std::move(lantern));
        auto* cellar = addChild(std::make_unique<engine::Node>(engine));
        cellar->setName("cellar");
        cellar->setVisible(false);
        cellar->addChild(std::make_unique<engine::Node>(engine))->setName("hatch");
    }
    void onEnter() override {
        engine::Scene::onEnter();
        addChild(lantern_.take());
    }

  private:
    engine::Held<engine::Node> lantern_;
};

class NodeNamesTest : public ::testing::Test {
  protected:
    NodeNamesTest() {
        std::filesystem::copy(ORVELLE_TEST_DATA_DIR "/tools/package", package.path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directory(package.path() / "scenes");
        std::ofstream(package.path() / "scenes" / "shed.csb") << "node shed\n  node rake\n";
        std::ofstream(package.path() / "gate.csb") << "node gate\n  node latch\n";
    }

    enginetest::TempFolder package;
    std::vector<SceneToBuild> scenes{
        {"Lobby", [](engine::Engine& engine) { return engine::Scene::create(engine, {}); }},
        {"Porch", [](engine::Engine& engine) { return std::make_unique<Porch>(engine); }}};
};

TEST_F(NodeNamesTest, GathersTheNamesOfEverySceneAsItStandsAndOfEveryLayout) {
    const std::vector<std::string> names =
        knownNodeNames(package.path(), scenes, testing::LobbyGame::make);
    // The lobby as the game's start-up shows it, hidden and unreachable nodes too; the porch
    // built on its own, what it adds at entry and what it hides; both layout folders.
    for (const char* name : {"door", "sky", "sign", "attic", "lamp", "speck", "blinds", "curtain",
                             "lantern", "cellar", "hatch", "shed", "rake", "gate", "latch"}) {
        EXPECT_THAT(names, Contains(name));
    }
    EXPECT_THAT(names, Not(Contains("")));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A damaged layout hides its names: none are known then, and nothing is refused for them.
TEST_F(NodeNamesTest, APackagingFaultLeavesNoNamesToCheckAgainst) {
    std::ofstream(package.path() / "gate.csb") << "node gate\n  node latch pos=1;2\n";
    EXPECT_THAT(knownNodeNames(package.path(), scenes, testing::LobbyGame::make),
                ::testing::IsEmpty());
}

TEST_F(NodeNamesTest, TheOnceVersionBuildsOnlyOnItsFirstCall) {
    int built = 0;
    scenes.push_back({"Counted", [&built](engine::Engine& engine) {
                          ++built;
                          return engine::Scene::create(engine, {.sceneClass = "Counted"});
                      }});
    auto names = knownNodeNamesOnce(package.path(), scenes, testing::LobbyGame::make);
    EXPECT_EQ(built, 0);
    const std::vector<std::string> first = names();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(names(), first);
    EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace orvelle
