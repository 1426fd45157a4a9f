// The phase helper on a measurement's state machine: closed, open, held, then done or
// returning and open again.
#include "kit/Phases.hpp"

#include <array>

#include "engine/core/Engine.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

enum class Measure { Closed, Open, Held, Returning, Done };

// Each row is one permitted move, from and to. Held is the only phase with two ways out, and Done
// has no row of its own, so nothing leads on from it.
constexpr std::array<PhaseMove<Measure>, 5> kMoves = {{
    {Measure::Closed, Measure::Open},
    {Measure::Open, Measure::Held},
    {Measure::Held, Measure::Done},
    {Measure::Held, Measure::Returning},
    {Measure::Returning, Measure::Open},
}};
constexpr std::array<Measure, 1> kRefusing = {Measure::Returning};

using PhasesTest = GameTest;

TEST_F(PhasesTest, FollowsTheTableAndSaysWhereATouchIsRefused) {
    Phases<Measure> tape(device.engine(), Measure::Closed, kMoves, kRefusing);
    struct Step {
        Measure to;
        bool refused;
    };
    // The route goes through Returning and back to Open before it ends in Done, so its six steps
    // use all five rows of the table.
    for (const Step& step :
         {Step{Measure::Open, false}, Step{Measure::Held, false}, Step{Measure::Returning, true},
          Step{Measure::Open, false}, Step{Measure::Held, false}, Step{Measure::Done, false}}) {
        // Stops here on a failure, since a refused move leaves the phase where it was and the
        // later steps would start from the wrong one.
        ASSERT_TRUE(tape.allows(step.to));
        EXPECT_TRUE(tape.moveTo(step.to));
        EXPECT_TRUE(tape.is(step.to));
        EXPECT_EQ(tape.refusesTouch(), step.refused);
    }
    EXPECT_TRUE(tape.isAny({Measure::Open, Measure::Done}));
    EXPECT_FALSE(tape.isAny({Measure::Open, Measure::Held}));
}

TEST_F(PhasesTest, AMoveTheTableDoesNotHoldIsAMisuseAndThePhaseStays) {
    Phases<Measure> tape(device.engine(), Measure::Closed, kMoves);
    EXPECT_FALSE(tape.allows(Measure::Held)) << "closed cannot be held";
    EXPECT_FALSE(tape.allows(Measure::Closed)) << "no move to the same phase unless listed";
    const std::size_t mark = journalMark();
    EXPECT_FALSE(tape.moveTo(Measure::Done));
    EXPECT_TRUE(tape.is(Measure::Closed));
    // Must stop the test when the count is wrong: front() on an empty list is undefined.
    ASSERT_EQ(entriesSince(mark, "misuse").size(), 1u);
    // The misuse names phases by their enum values, Closed being 0 and Done 4, so reordering
    // Measure changes the expected text.
    EXPECT_NE(entriesSince(mark, "misuse").front().field("what")->find("0 to 4"),
              std::string::npos);
    EXPECT_FALSE(tape.refusesTouch()) << "without a refusing table nothing is refused";
}

}  // namespace
}  // namespace gametest
