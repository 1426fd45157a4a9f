// The ceremony as a chain of stages: each does nothing before it is armed, fires on its
// action and arms the next one after its delay.
#include <gmock/gmock.h>

#include <string>

#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

// Plays the ceremony up to a chosen stage, performs or tries that stage's action, and reads from
// the journal when stages fired and were armed. A mark is taken before the action so that earlier
// entries are not mistaken for its result. The tests reach a neighbouring stage by adding or
// subtracting one, so the order of the Stage values has to stay the order of the ceremony.
constexpr double kFrame = 1.0 / 60;

struct Link {
    Stage stage;
    // From the action to the next stage's arming.
    double delay;
};

// GoogleTest finds this by argument-dependent lookup and prints the stage's name for a parameter,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Link& link, std::ostream* out) {
    *out << firedName(link.stage);
}

// SecondCut has no row because the finale follows it, not another armed stage.
const Link kLinks[] = {
    {Stage::Confirm, 2.6},   {Stage::Carriage, 7.2333},   {Stage::Bride, 11.7},
    {Stage::FirstRing, 4.5}, {Stage::SecondRing, 11.833}, {Stage::FirstCut, 3.2},
};

class EveryStage : public WeddingTest, public ::testing::WithParamInterface<Link> {};

TEST_P(EveryStage, FiresOnItsActionAndArmsTheNextAfterItsDelay) {
    const Link& link = GetParam();
    playTo(link.stage);
    const std::size_t mark = journalMark();
    act(link.stage);
    const double fired = waitForStage(firedName(link.stage), mark, 1);
    const Stage next = static_cast<Stage>(static_cast<int>(link.stage) + 1);
    const double armed = waitForStage(armedName(next), mark);
    // With Confirm fired at 10.0 s, for example, the carriage must be armed between 12.567 and
    // 12.633 s.
    EXPECT_NEAR(armed - fired, link.delay, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Ceremony, EveryStage, ::testing::ValuesIn(kLinks));

// While the stage before it still runs, a stage's action does nothing.
class TooEarly : public WeddingTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(TooEarly, AStageDoesNothingBeforeItIsArmed) {
    const Stage stage = GetParam();
    const Stage before = static_cast<Stage>(static_cast<int>(stage) - 1);
    playTo(before);
    std::size_t mark = journalMark();
    act(before);
    // Half a second is well inside the shortest delay in the table, 2.6 s, so the stage under test
    // cannot be armed yet.
    device.advance(0.5);
    const std::size_t sounds = audioMark();
    actEarly(stage);
    device.advance(0.1);
    EXPECT_FALSE(ran(firedName(stage), mark));
    // The selection sound would betray a tap that was accepted even if the stage itself did not
    // fire.
    EXPECT_THAT(effectsSince(sounds), ::testing::Not(::testing::Contains("sounds/selection.mp3")));
    waitForStage(armedName(stage), mark);
    // Moves the mark past the early try, so the firing found next belongs to the armed action.
    mark = journalMark();
    act(stage);
    EXPECT_GE(waitForStage(firedName(stage), mark, 1), 0) << "armed, it fires";
}

INSTANTIATE_TEST_SUITE_P(Ceremony, TooEarly,
                         ::testing::Values(Stage::Carriage, Stage::Bride, Stage::FirstRing,
                                           Stage::SecondRing, Stage::FirstCut, Stage::SecondCut));

TEST_F(WeddingTest, BeforeTheTickNoTargetOfTheCeremonyReacts) {
    decorate();
    const std::size_t mark = journalMark();
    for (Stage stage :
         {Stage::Carriage, Stage::Bride, Stage::FirstRing, Stage::SecondRing, Stage::FirstCut}) {
        actEarly(stage);
        device.advance(0.2);
        EXPECT_FALSE(ran(firedName(stage), mark)) << firedName(stage);
    }
    EXPECT_FALSE(visible("hintHand"));
    EXPECT_FALSE(visible("ring1"));
    EXPECT_FALSE(visible("ring2"));
}

TEST_F(WeddingTest, OneTapOnTheKnifeCannotCutTwice) {
    playTo(Stage::FirstCut);
    const std::size_t mark = journalMark();
    act(Stage::FirstCut);
    device.advance(1.0);
    // One second into the 3.2 s delay, when the second cut is not yet armed.
    device.tap("knife");
    device.advance(1.0);
    EXPECT_TRUE(ran("first cut", mark));
    EXPECT_FALSE(ran("second cut", mark));
    // The entry is already in the journal by now; searching from the mark returns its original
    // time. The next check then shows that the extra tap neither restarted nor shortened the
    // delay.
    const double fired = waitForStage("first cut", mark);
    EXPECT_NEAR(waitForStage("second cut armed", mark) - fired, 3.2, 2 * kFrame);
    EXPECT_TRUE(visible("hintHand")) << "the hand points at the knife again";
}

}  // namespace
}  // namespace gametest
