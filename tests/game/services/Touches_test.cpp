// Touch targets: a node a scene tests touches against must be marked as one, so that the
// tools tell it from a decoration; an unmarked one is a misuse, reported once a touch tests it.
#include "services/Touches.hpp"

#include "engine/scene/Sprite.hpp"
#include "game/kit/KitStage.hpp"
#include "kit/DragCopy.hpp"
#include "kit/RubTool.hpp"

namespace gametest {
namespace {

class TouchTargets : public KitStage {
  protected:
    void SetUp() override {
        KitStage::SetUp();
        marked = &addSprite("marked", "home.png", {500, 300});
        markTouchTargets({marked});
        plain = &addSprite("plain", "home.png", {200, 300});
        finger = &addSprite("finger", "home.png", {200, 300});
    }
    std::size_t misuses(std::size_t since) const { return entriesSince(since, "misuse").size(); }

    engine::Sprite* marked = nullptr;
    engine::Sprite* plain = nullptr;
    engine::Sprite* finger = nullptr;
};

TEST_F(TouchTargets, AMarkedNodeIsTestedQuietlyAndAnUnmarkedOneIsAMisuse) {
    EXPECT_TRUE(marked->touchTarget());
    EXPECT_FALSE(plain->touchTarget());
    const std::size_t mark = journalMark();
    EXPECT_TRUE(hits(*marked, at("marked")));
    EXPECT_EQ(misuses(mark), 0u);
    EXPECT_TRUE(hits(*plain, at("plain"))) << "the answer is the same";
    ASSERT_EQ(misuses(mark), 1u);
    EXPECT_NE(entriesSince(mark, "misuse").front().field("what")->find("'plain'"),
              std::string::npos);
}

TEST_F(TouchTargets, TheKitsDropAndRubZonesMustBeMarkedToo) {
    const std::size_t mark = journalMark();
    DragCopy drag;
    drag.pickUp(*finger, at("plain"));
    drag.move(at("marked"), *marked);
    EXPECT_EQ(misuses(mark), 0u);
    drag.pickUp(*finger, at("plain"));
    drag.move(at("plain"), *plain);
    EXPECT_EQ(misuses(mark), 1u);
    RubTool rubbing;
    rubbing.pickUp();
    rubbing.rub(*finger, {marked});
    EXPECT_EQ(misuses(mark), 1u);
    rubbing.rub(*finger, {plain});
    EXPECT_EQ(misuses(mark), 2u);
}

}  // namespace
}  // namespace gametest
