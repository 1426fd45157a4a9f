// The stage script on the hub: rows wait after each other, drive a node's timeline, start a
// sound, take the scene's step, and journal their names when they run.
#include "kit/StageScript.hpp"

#include <array>
#include <string>
#include <vector>

#include "activities/hub/GamePlaySceneSelection.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Node.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

using Hub = GamePlaySceneSelection;

constexpr double kFrame = 1.0 / 60;

const std::array<StageRow<Hub>, 4> kRows = {{
    {.name = "first", .wait = 0.5, .node = "bg/ducks", .holdAt = 7},
    {.name = "second", .wait = 1.0, .node = "bg/ducks", .animation = "duckMove", .loop = true},
    // Unnamed, at the moment of the row before it.
    {.sound = "sounds/selection1.mp3", .soundLoops = true},
    {.name = "last", .wait = 0.25, .step = [](Hub& hub) { hub.hideSoundBtn(); }},
}};

class StageScriptTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        waitForStage("hubLoops");  // the hub's own entrance script is over
        hub = dynamic_cast<Hub*>(device.layer());
        ASSERT_NE(hub, nullptr);
    }
    // The hub's layout root, the parent of its "bg".
    engine::Node& root() const { return *device.node("bg")->parent(); }
    engine::Timeline& ducks() const { return *device.node("bg/ducks")->timeline(); }
    // The names of the stages journaled since `mark`.
    std::vector<std::string> stagesSince(std::size_t mark) const {
        std::vector<std::string> names;
        for (const engine::JournalEntry& entry : journalSince(mark)) {
            if (entry.event == "stage") {
                names.push_back(*entry.field("name"));
            }
        }
        return names;
    }
    Hub* hub = nullptr;
};

TEST_F(StageScriptTest, RowsRunAfterTheirWaitsAndJournalTheirNames) {
    const std::size_t mark = journalMark();
    const std::size_t sounds = audioMark();
    const double started = device.engine().time();
    hub->run(stageScript<Hub>(*hub, root(), kRows));

    EXPECT_NEAR(waitForStage("first", mark) - started, 0.5, kFrame + 1e-9);
    EXPECT_EQ(ducks().currentFrame(), 7);
    EXPECT_FALSE(ducks().playing()) << "held";
    EXPECT_NEAR(waitForStage("second", mark) - started, 1.5, kFrame + 1e-9);
    EXPECT_EQ(ducks().currentAnimation(), "duckMove");
    EXPECT_TRUE(ducks().looping());
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection1.mp3"})
        << "the unnamed row ran with the one before it";
    EXPECT_TRUE(device.node("soundMenu")->visible());
    EXPECT_NEAR(waitForStage("last", mark) - started, 1.75, kFrame + 1e-9);
    EXPECT_FALSE(device.node("soundMenu")->visible()) << "the step ran";
    EXPECT_EQ(stagesSince(mark), (std::vector<std::string>{"first", "second", "last"}));
}

TEST_F(StageScriptTest, StoppingTheScenesActionsEndsTheScript) {
    const std::size_t mark = journalMark();
    hub->run(stageScript<Hub>(*hub, root(), kRows));
    waitForStage("first", mark);
    hub->stopAllActions();
    device.advance(2.0);
    EXPECT_EQ(stagesSince(mark), std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace gametest
