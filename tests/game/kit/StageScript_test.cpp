// The stage script on the hub: rows wait after each other, drive a node's timeline, start a
// sound, take the scene's step, and journal their names when they run.
#include "kit/StageScript.hpp"

#include <array>
#include <string>
#include <vector>

#include "activities/hub/GamePlaySceneSelection.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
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
    explicit StageScriptTest(host::DeviceDesc desc = gameDevice()) : GameTest(std::move(desc)) {}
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

// A row whose node the layout lacks (a damaged package): the fault names it, the row drives
// nothing, and the script goes on with the row's sound and the rows after it.
class DamagedStageScriptTest : public StageScriptTest {
  protected:
    DamagedStageScriptTest() : StageScriptTest(lenient()) {}
    static host::DeviceDesc lenient() {
        host::DeviceDesc desc = gameDevice();
        desc.strict = false;
        return desc;
    }
    // The one fault this test causes is checked by the test itself.
    void TearDown() override {}
};

const std::array<StageRow<Hub>, 2> kRowsOverAGap = {{
    {.name = "gap",
     .wait = 0.5,
     .node = "bg/nobody",
     .animation = "duckMove",
     .sound = "sounds/selection1.mp3"},
    {.name = "after", .wait = 0.25, .step = [](Hub& hub) { hub.hideSoundBtn(); }},
}};

TEST_F(DamagedStageScriptTest, ARowWhoseNodeIsMissingIsReportedAndTheScriptGoesOn) {
    const std::size_t mark = journalMark();
    const std::size_t sounds = audioMark();
    hub->run(stageScript<Hub>(*hub, root(), kRowsOverAGap));
    ASSERT_EQ(device.engine().faults().all().size(), 1u);
    EXPECT_EQ(device.engine().faults().all()[0].kind, "node");
    EXPECT_EQ(device.engine().faults().all()[0].what, "bg/nobody");

    waitForStage("after", mark);
    EXPECT_EQ(stagesSince(mark), (std::vector<std::string>{"gap", "after"}));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection1.mp3"});
    EXPECT_FALSE(device.node("soundMenu")->visible()) << "the step after the gap ran";
    EXPECT_EQ(device.engine().faults().all().size(), 1u);
}

}  // namespace
}  // namespace gametest
