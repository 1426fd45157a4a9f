// The animation service's tweens and numbered frame animations, run on a scene's layer.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "activities/hub/GamePlaySceneSelection.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"
#include "services/Animations.hpp"
#include "shell/MainMenu.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;

// The hub on a package that also holds four numbered pictures "bench/spark0.png" … 3.
class AnimationsTest : public GameTest {
  protected:
    // The device is built on the copied package, so package_ must already exist; googletest runs
    // SetUpTestSuite before it constructs the first fixture.
    AnimationsTest() : GameTest(gameDevice({1920, 1080}, package_->root())) {}
    // One copy serves the whole suite. The picture list is added here, before any device opens the
    // package.
    static void SetUpTestSuite() {
        package_ = std::make_unique<PackageCopy>();
        std::ofstream(package_->root() / "pictures.d" / "zz_frames.txt")
            << "bench/spark*.png 20x20 auto\n";
    }
    // Frees the copy after the suite's last test rather than at program exit.
    static void TearDownTestSuite() { package_.reset(); }
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        // The service is reached through the running layer, so the cast gives null if that layer
        // does not derive from Animations; the assertion then stops the setup.
        animations = dynamic_cast<Animations*>(device.layer());
        ASSERT_NE(animations, nullptr);
        target =
            device.layer()->addChild(engine::Sprite::create(device.engine(), "bench/spark0.png"));
        target->setPosition({100, 100});
    }
    static std::unique_ptr<PackageCopy> package_;
    Animations* animations = nullptr;
    engine::Sprite* target = nullptr;
};

std::unique_ptr<PackageCopy> AnimationsTest::package_;

TEST_F(AnimationsTest, PlayAnimationShowsTheFramesBackwardsWhenReversedThenStops) {
    // Four frames of 0.1 s played twice take 0.8 s. The 120 frames watched below last 2 s, which
    // leaves time to see that nothing follows.
    animations->playAnimation(*target, 4, "bench/spark", 0.1, 2, true);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        device.frames(1);
        // Records a picture only when it changes, so a frame held for several ticks counts once.
        // The first entry is read after one tick, by which time spark3 must have replaced the
        // spark0 the sprite was created with.
        if (shown.empty() || shown.back() != target->picture()) {
            shown.push_back(target->picture());
        }
    }
    const std::vector<std::string> expected = {
        "bench/spark3.png", "bench/spark2.png", "bench/spark1.png", "bench/spark0.png",
        "bench/spark3.png", "bench/spark2.png", "bench/spark1.png", "bench/spark0.png"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(target->runningActions(), 0u);
}

TEST_F(AnimationsTest, ShakeMovesThereAndBackForEver) {
    // Moves by 0 in x and 10 in y, 0.5 s each way: y goes from 100 to 110 and back within a
    // second. Three cycles show that no drift builds up.
    animations->shakeNodeEase(*target, 0, 10, 0.5);
    for (int cycle = 0; cycle < 3; ++cycle) {
        device.advance(0.5);
        EXPECT_NEAR(target->position().y, 110, 1e-6) << cycle;
        device.advance(0.5);
        EXPECT_NEAR(target->position().y, 100, 1e-6) << cycle;
        EXPECT_NEAR(target->position().x, 100, 1e-9);
    }
}

TEST_F(AnimationsTest, ScaleUpDownThrobsBetweenItsTwoScales) {
    animations->scaleUpDown(*target, 0.3, 1.1, 1.0);
    // The larger scale is expected at 0.6 s and the smaller at 1.2 s. The 0.3 is therefore not the
    // length of one leg, as legs of 0.3 s would already be back at 1.0 here.
    device.advance(0.6);
    EXPECT_NEAR(target->scaleX(), 1.1, 1e-6);
    device.advance(0.6);
    EXPECT_NEAR(target->scaleX(), 1.0, 1e-6);
    // A third leg is under way by now, so a running action shows that the throb repeats.
    device.advance(0.6 + kFrame);
    EXPECT_GT(target->runningActions(), 0u);
}

TEST_F(AnimationsTest, TheGateRefusesTouchesUntilAnySceneIsConstructed) {
    animations->disableSceneTouch();
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(settings().getBool("touchState", true));
    device.tap("homeButton");
    // Gives a scene change time to happen, so that still being on the hub means the tap was
    // refused.
    device.advance(0.6);
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection") << "refused: the gate is closed";
    for (SceneMaker make : {&MainMenu::createScene, &GamePlaySceneSelection::createScene,
                            &GamePlaySceneCake::createScene}) {
        // Closed anew in each round, because the construction in the round before reopened it and
        // the check would otherwise pass without this maker doing anything.
        animations->disableSceneTouch();
        // The scene is only constructed, never run, so reopening the gate cannot depend on its
        // entering the stage.
        auto scene = make(device.engine());
        EXPECT_TRUE(animations->isSceneTouchEnable()) << "a construction reopens it";
    }
}

}  // namespace
}  // namespace gametest
