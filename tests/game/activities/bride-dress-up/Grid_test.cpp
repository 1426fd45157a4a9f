// The dress-up grid: category buttons, the page kept across categories, the pager arrows,
// and which touches the scene claims for the trail.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/activities/bride-dress-up/DressUpFixture.hpp"

namespace gametest {
namespace {

// Drives the item grid by taps and raw touches, once the buttons are alive, and compares the
// visible thumbnails with those a page should hold. Pages count from 0 and hold four items each;
// one page number serves all categories. The touch tests look at what the touch-down returns,
// which tells whether the scene claimed it, and at the trail effect, which restarts and follows
// the finger only for a claimed touch.
class DressUpGrid : public DressUpTest {
  protected:
    void SetUp() override {
        DressUpTest::SetUp();
        buttonsAlive();
    }
    // The thumbnails of one page of a category, as the grid should show them.
    std::vector<std::string> page(int category, int number) const {
        std::vector<std::string> names;
        // Items count from 1, so page 1 gives 5 to 8.
        for (int item = 4 * number + 1; item <= 4 * number + 4; ++item) {
            names.push_back(thumbnail(category, item));
        }
        return names;
    }
    engine::ParticleEffect& trail() const {
        // Casting to a reference throws if the node is of another type, so the tests need no null
        // check.
        return dynamic_cast<engine::ParticleEffect&>(*device.node("trailEffect"));
    }
};

// The arrow is tapped in the first category only; the other two must open on page 1 by themselves.
TEST_F(DressUpGrid, ThePageIsKeptWhenTheCategoryChanges) {
    openCategory(0);
    device.tap("up");
    ASSERT_EQ(shownThumbnails(), page(0, 1));
    openCategory(1);
    EXPECT_EQ(shownThumbnails(), page(1, 1));
    openCategory(5);
    EXPECT_EQ(shownThumbnails(), page(5, 1));
}

TEST_F(DressUpGrid, ThumbnailsStandInTheirSlotWhateverTheirPage) {
    const engine::Vec2 slots[] = {
        {155.9, 487.72}, {157.02, 372.74}, {153.7, 257.77}, {151.27, 142.79}};
    for (int category = 0; category < 6; ++category) {
        for (int item = 1; item <= 12; ++item) {
            // The slot repeats every four items: item 7 gives 6 % 4 = 2, the third slot. Positions
            // are read with the grid closed, so hidden thumbnails are checked too.
            EXPECT_EQ(device.node(thumbnail(category, item))->position(), slots[(item - 1) % 4])
                << thumbnail(category, item);
        }
    }
}

struct Paging {
    int from;
    const char* arrow;
    int taps;
    int to;
};

// Lets GoogleTest name a failing case as, say, "page 0, 1 x down -> page 2".
void PrintTo(const Paging& p, std::ostream* out) {
    *out << "page " << p.from << ", " << p.taps << " x " << p.arrow << " -> page " << p.to;
}

class DressUpPager : public DressUpGrid, public ::testing::WithParamInterface<Paging> {};

TEST_P(DressUpPager, ArrowsTurnThePagesRoundInThreeSteps) {
    const Paging& paging = GetParam();
    openCategory(2);
    // A fresh scene opens on page 0, so this many taps lead to the starting page. The check below
    // keeps a failure to get there apart from one in the arrow under test.
    for (int i = 0; i < paging.from; ++i) {
        device.tap("up");
    }
    ASSERT_EQ(shownThumbnails(), page(2, paging.from));
    for (int i = 0; i < paging.taps; ++i) {
        device.tap(paging.arrow);
    }
    EXPECT_EQ(shownThumbnails(), page(2, paging.to));
    EXPECT_TRUE(visible("itemsGrid"));
}

// Covers a plain step, both ways round the ends (2 up to 0, 0 down to 2), and three taps, which
// come back to the start in either direction.
INSTANTIATE_TEST_SUITE_P(Pages, DressUpPager,
                         ::testing::Values(Paging{0, "up", 1, 1}, Paging{2, "up", 1, 0},
                                           Paging{0, "down", 1, 2}, Paging{1, "down", 1, 0},
                                           Paging{1, "up", 3, 1}, Paging{0, "down", 3, 0}));

// The arrow takes the touch for itself, so the scene gets neither the press nor the move that
// follows, and the trail stays where it was.
TEST_F(DressUpGrid, AnArrowTouchPlaysTheSoundButIsNotClaimed) {
    openCategory(0);
    const int restarts = trail().restarts();
    const engine::Vec2 before = trail().position();
    const std::size_t sounds = audioMark();
    EXPECT_FALSE(device.touchDown(centreOf("down")));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
    device.touchMove(engine::Vec2{400, 300});
    device.touchUp();
    EXPECT_EQ(trail().restarts(), restarts);
    EXPECT_EQ(trail().position(), before) << "no move reached the scene";
}

// With no category opened yet, the arrows are hidden and a touch on their place falls through to
// the scene. Each touch is lifted before the next, so each gives its own restart.
TEST_F(DressUpGrid, HiddenArrowsTurnNoPageAndTheTouchStartsTheTrail) {
    for (const char* arrow : {"up", "down"}) {
        SCOPED_TRACE(arrow);
        ASSERT_FALSE(visible(arrow));
        const int restarts = trail().restarts();
        EXPECT_TRUE(device.touchDown(centreOf(arrow)));
        device.touchUp();
        EXPECT_EQ(trail().restarts(), restarts + 1);
    }
    openCategory(0);
    EXPECT_EQ(shownThumbnails(), page(0, 0));
}

TEST_F(DressUpGrid, ATouchOnTheBrideIsClaimedAndTheTrailFollowsTheFinger) {
    const engine::Vec2 bride = centreOf("girl/centreBone_0/slip");
    const int restarts = trail().restarts();
    ASSERT_TRUE(device.touchDown(bride));
    EXPECT_EQ(trail().restarts(), restarts + 1);
    EXPECT_TRUE(trail().active());
    // The trail's position is in the layer's coordinates, so the touch point has to be converted
    // before comparing.
    EXPECT_EQ(trail().position(), device.layer()->toLocal(bride));
    device.touchMove(engine::Vec2{400, 300});
    EXPECT_EQ(trail().position(), device.layer()->toLocal({400, 300}));
    device.touchUp();
    EXPECT_FALSE(trail().active());
    EXPECT_FALSE(visible("itemsGrid")) << "the bride opens nothing";
}

}  // namespace
}  // namespace gametest
