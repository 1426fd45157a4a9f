// Dragging a node onto a drop zone: it follows the finger on a shrunk layer, is dropped the
// moment the boxes meet, and a release hands it back.
#include "kit/DragCopy.hpp"

#include "engine/scene/Sprite.hpp"
#include "game/kit/KitStage.hpp"
#include "services/Touches.hpp"

namespace gametest {
namespace {

class DragCopyTest : public KitStage {
  protected:
    void SetUp() override {
        KitStage::SetUp();
        copy = &addSprite("copy", "home.png", {100, 100});  // 80 × 80
        copy->setVisible(false);
        zone = &addSprite("zone", "home.png", {500, 300});
        markTouchTargets({zone});
    }
    engine::Sprite* copy = nullptr;
    engine::Sprite* zone = nullptr;
    DragCopy drag;
};

TEST_F(DragCopyTest, FollowsTheFingerAndDropsWhenTheBoxesMeet) {
    EXPECT_EQ(drag.move({300, 300}, *zone), Drag::Idle);
    const engine::Vec2 start = at("zone") - engine::Vec2{300, 0};
    drag.pickUp(*copy, start);
    EXPECT_TRUE(copy->visible());
    EXPECT_NEAR(at("copy").x, start.x, 1e-9);
    EXPECT_NEAR(at("copy").y, start.y, 1e-9) << "under the finger, whatever the layer's scale";
    // Boxes 80 wide meet when the centres are 80 apart; edges touching count.
    EXPECT_EQ(drag.move(at("zone") - engine::Vec2{81, 0}, *zone), Drag::Moved);
    EXPECT_TRUE(drag.dragging());
    EXPECT_EQ(drag.move(at("zone") - engine::Vec2{79, 0}, *zone), Drag::Dropped);
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(drag.move(at("zone"), *zone), Drag::Idle) << "a dropped copy stays put";
    EXPECT_EQ(drag.release(), nullptr) << "nothing to send home";
}

TEST_F(DragCopyTest, AReleaseShortOfTheZoneHandsTheCopyBack) {
    drag.pickUp(*copy, {200, 200});
    EXPECT_EQ(drag.move({250, 250}, *zone), Drag::Moved);
    EXPECT_EQ(drag.release(), copy);
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(drag.release(), nullptr);
}

}  // namespace
}  // namespace gametest
