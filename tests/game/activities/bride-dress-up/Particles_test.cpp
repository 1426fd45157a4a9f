// The sparkles a player sees in a picture of the bride dress-up: the burst over the bride when
// a piece is put on, and the trail under the finger during a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/capture/Capture.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/bride-dress-up/DressUpFixture.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;

// Where two pictures of the screen differ, counted inside and outside a box of design points.
struct Difference {
    int inside = 0;
    int outside = 0;
};

Difference differences(const engine::Image& with, const engine::Image& without, engine::Rect box) {
    Difference d;
    for (int row = 0; row < with.height; ++row) {
        for (int column = 0; column < with.width; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * with.width + column) * 4;
            if (std::equal(&with.rgba[at], &with.rgba[at] + 3, &without.rgba[at])) {
                continue;
            }
            const engine::Vec2 design{(column + 0.5) * 960 / with.width,
                                      640 - (row + 0.5) * 640 / with.height};
            ++(box.contains(design) ? d.inside : d.outside);
        }
    }
    return d;
}

class DressUpSparkles : public DressUpTest {
  protected:
    // The screen drawn as it is, and again with the effect at `path` hidden.
    std::pair<engine::Image, engine::Image> drawnWithAndWithout(const std::string& path) {
        engine::Image with = engine::renderScene(device.engine());
        engine::Node* effect = device.node(path);
        effect->setVisible(false);
        engine::Image without = engine::renderScene(device.engine());
        effect->setVisible(true);
        return {std::move(with), std::move(without)};
    }
};

TEST_F(DressUpSparkles, RightAfterAPieceIsPutOnItsBurstShinesAroundWhereItLanded) {
    buttonsAlive();
    choose(1, 6);  // the dress, landing on the bride's body
    device.advance(0.5 + 3 * kFrame);
    const engine::Vec2 landing =
        device.node("shineStar")->parent()->toWorld(device.node("shineStar")->position());
    const auto [with, without] = drawnWithAndWithout("shineStar");
    const Difference d =
        differences(with, without, {{landing.x - 160, landing.y - 170}, {320, 340}});
    EXPECT_GT(d.inside, 2000) << "stars over the bride";
    EXPECT_EQ(d.outside, 0) << "and nowhere else";
}

TEST_F(DressUpSparkles, DuringADragTheTrailFollowsUnderTheFinger) {
    buttonsAlive();
    const engine::Vec2 from{250, 250};
    const engine::Vec2 to{450, 350};
    ASSERT_TRUE(device.touchDown(from));
    for (int step = 1; step <= 30; ++step) {
        device.touchMove(from + (to - from) * (step / 30.0));
        device.advance(kFrame);
    }
    const auto [with, without] = drawnWithAndWithout("trailEffect");
    const Difference atFinger = differences(with, without, {{to.x - 25, to.y - 25}, {50, 50}});
    const engine::Vec2 halfway = from + (to - from) * 0.5;
    const Difference behind =
        differences(with, without, {{halfway.x - 25, halfway.y - 25}, {50, 50}});
    const Difference along = differences(with, without, {{from.x - 40, from.y - 60}, {280, 200}});
    EXPECT_GT(atFinger.inside, 300) << "sparkles under the finger";
    EXPECT_GT(behind.inside, 50) << "fading along the way it came";
    EXPECT_EQ(along.outside, 0) << "nowhere off its way";
    device.touchUp();
}

}  // namespace
}  // namespace gametest
