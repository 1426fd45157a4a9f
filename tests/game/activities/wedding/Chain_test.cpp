// The ceremony as a chain of stages: each does nothing before it is armed, fires on its
// action and arms the next one after its delay.
#include <string>

#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Link {
    Stage stage;
    // From the action to the next stage's arming.
    double delay;
};

void PrintTo(const Link& link, std::ostream* out) {
    *out << firedName(link.stage);
}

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
    EXPECT_NEAR(armed - fired, link.delay, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Ceremony, EveryStage, ::testing::ValuesIn(kLinks));

}  // namespace
}  // namespace gametest
