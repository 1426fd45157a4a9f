// The wedding's stages move only as its table allows, however the player goes: a move the
// table lacks would be journaled as a misuse and leave the wedding stuck in its stage.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

using WeddingStageMoves = WeddingTest;

// What each misuse entry says.
std::vector<std::string> said(const std::vector<engine::JournalEntry>& entries) {
    std::vector<std::string> what;
    for (const engine::JournalEntry& entry : entries) {
        const std::string* text = entry.field("what");
        what.push_back(text ? *text : "?");
    }
    return what;
}

TEST_F(WeddingStageMoves, TheLongWayRoundToTheDanceMakesNoMoveOutsideTheTable) {
    const std::size_t mark = journalMark();
    decorationOpen();
    // A carpet grown, the pillars (which do not grow), then the gate, with the tick taken
    // while the gate still grows; taps out of turn in between.
    apply(0, 2);
    device.advance(0.9);
    apply(1, 3);
    device.advance(0.1);
    apply(2, 1);
    actEarly(Stage::FirstCut);
    device.tap("tickBtn");
    device.tap("btn0");
    ASSERT_GE(waitForStage("carriage armed", mark), 0);
    device.tap("dummy2");
    act(Stage::Carriage);
    ASSERT_GE(waitForStage("bride armed", mark), 0);
    act(Stage::Bride);
    // Each ring let go short, taken again on its way home, let go again, then worn.
    const char* armed[] = {"first ring armed", "second ring armed"};
    const char* fingers[] = {"finger1", "finger2"};
    for (int ring = 0; ring < 2; ++ring) {
        ASSERT_GE(waitForStage(armed[ring], mark), 0);
        dragRing(ring, device.layer()->toWorld({480, 420}), 4);
        device.frames(3);
        device.touchDown(ringGrip(ring));
        device.touchMove(device.layer()->toWorld({480, 300}));
        device.touchUp();
        device.advance(0.5);
        dragRing(ring, centreOf(fingers[ring]));
    }
    ASSERT_GE(waitForStage("first cut armed", mark), 0);
    act(Stage::FirstCut);
    act(Stage::FirstCut);
    ASSERT_GE(waitForStage("second cut armed", mark), 0);
    act(Stage::SecondCut);
    ASSERT_GE(waitForStage("dance round", mark), 0);
    EXPECT_EQ(said(entriesSince(mark, "misuse")), std::vector<std::string>{});
}

}  // namespace
}  // namespace gametest
