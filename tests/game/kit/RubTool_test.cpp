// Rubbing a tool over its zones: one step per move on target up to the threshold, completion
// on the next, progress kept across a release.
#include "kit/RubTool.hpp"

#include "engine/scene/Sprite.hpp"
#include "game/kit/KitStage.hpp"
#include "services/Touches.hpp"

namespace gametest {
namespace {

class RubToolTest : public KitStage {
  protected:
    void SetUp() override {
        KitStage::SetUp();
        tool = &addSprite("tool", "home.png", {100, 100});
        left = &addSprite("left", "home.png", {400, 300});
        right = &addSprite("right", "home.png", {700, 300});
        markTouchTargets({left, right});
    }
    // Moves the tool before rubbing, since the tool's own position decides whether it is on a
    // zone.
    RubMove rubAt(engine::Vec2 where) {
        tool->setPosition(where);
        return rubbing.rub(*tool, {left, right});
    }
    engine::Sprite* tool = nullptr;
    engine::Sprite* left = nullptr;
    engine::Sprite* right = nullptr;
    // Google Test builds a new fixture for each test, so progress starts at 0 every time.
    RubTool rubbing;
};

// Off target is where the tool starts; the other two points lie 10 points off a zone's position,
// so an exact hit is not needed.
constexpr engine::Vec2 kOff{100, 100};
constexpr engine::Vec2 kOnLeft{410, 300};
constexpr engine::Vec2 kOnRight{690, 310};

TEST_F(RubToolTest, AFreshColourNeeds211MovesOnTargetAndOffTargetMovesDoNotCount) {
    EXPECT_EQ(rubAt(kOnLeft).what, Rub::Idle) << "not held";
    rubbing.pickUp();
    EXPECT_EQ(rubAt(kOff).what, Rub::OffTarget);
    EXPECT_FALSE(rubbing.touching());
    const RubMove first = rubAt(kOnLeft);
    EXPECT_EQ(first.what, Rub::Stepped);
    EXPECT_TRUE(first.firstContact);
    // The first contact made progress 1, and these 209 moves bring it to 210. Even moves rub the
    // left zone and odd ones the right, feeding one shared count. The off-target move after each
    // neither counts nor renews `firstContact`.
    for (int move = 2; move <= 210; ++move) {
        const RubMove next = rubAt(move % 2 ? kOnRight : kOnLeft);  // either zone
        ASSERT_EQ(next.what, Rub::Stepped) << "move " << move;
        ASSERT_FALSE(next.firstContact);
        EXPECT_EQ(rubAt(kOff).what, Rub::OffTarget);
    }
    EXPECT_EQ(rubbing.progress(), 210);
    // The 211th move on target completes without adding a step, and lets go of the tool.
    EXPECT_EQ(rubAt(kOnLeft).what, Rub::Completed);
    EXPECT_FALSE(rubbing.held());
    EXPECT_EQ(rubAt(kOnLeft).what, Rub::Idle) << "further moves of the touch do nothing";
    EXPECT_EQ(rubbing.progress(), 210);
}

TEST_F(RubToolTest, AReleaseKeepsTheProgressAndARestartBeginsAgain) {
    rubbing.pickUp();
    for (int move = 0; move < 50; ++move) {
        rubAt(kOnLeft);
    }
    rubbing.release();
    EXPECT_EQ(rubAt(kOnLeft).what, Rub::Idle);
    rubbing.pickUp();
    const RubMove again = rubAt(kOnRight);
    EXPECT_TRUE(again.firstContact) << "the sound starts again after a pick-up";
    // The 50 steps before the release plus this one.
    EXPECT_EQ(rubbing.progress(), 51);
    // Restarting at 200 also drops the hold, hence the new pick-up. Ten moves step to 210 and the
    // eleventh completes.
    rubbing.restart(200);
    EXPECT_FALSE(rubbing.held());
    rubbing.pickUp();
    for (int move = 0; move < 10; ++move) {
        ASSERT_EQ(rubAt(kOnLeft).what, Rub::Stepped);
    }
    EXPECT_EQ(rubAt(kOnLeft).what, Rub::Completed);
}

}  // namespace
}  // namespace gametest
