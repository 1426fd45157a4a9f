// The wardrobe's hooks beyond the bride's: a pose at the choice, worn parts that keep their
// visibility, three sounds, an eased flight, a star loop and no camera at the choice. A scene
// of the test's own on the bride's stage.
#include "kit/Wardrobe.hpp"

#include "activities/bride-dress-up/DressUpCatalogue.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/action/Actions.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"
#include "services/SceneMaking.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr engine::Vec2 kCrownTarget{553, 554};
constexpr std::string_view kStars[] = {"shineStar"};
const std::array<WardrobeRow, 1> kCatalogue = {{
    {.name = "crown",
     .button = "btn0",
     .thumbnailFolder = "dressUp/smallCrown/",
     .previewNode = "selecCrown",
     .previewFolder = "dressUp/crown/",
     .worn = {{{"dressUp/crown/", "centreBone_0/faceBone/hairBone/crown", false}}},
     .storedKey = "crown",
     .flightTarget = kCrownTarget,
     .atChoice = "jump",
     .reaction = "dance",
     .holdSeconds = 1.0,
     .sounds = {"sounds/dressUp/speaking/1.mp3", "sounds/dressUp/1.mp3",
                "sounds/dressUp/speaking/2.mp3"}},
}};

// The bride's stage with the hooks the bride does not use.
const WardrobeDesc kStage = [] {
    WardrobeDesc stage = dressup::kStage;
    stage.stars = kStars;
    stage.flightEase = &engine::act::cubicInOut;
    stage.cameraAtChoice = false;
    return stage;
}();

class TestWardrobe : public Wardrobe {
  public:
    explicit TestWardrobe(engine::Engine& engine)
        : Wardrobe(engine, {.scene = SceneId::GamePlaySceneDressUp}, kCatalogue, kStage) {}
};

class WardrobeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        dynamic_cast<loadAd&>(*device.layer())
            .runScene(createSceneOf<TestWardrobe>(device.engine(), "TestWardrobe", true));
        reach("TestWardrobe");
        device.advance(1.6);  // the category buttons have come alive
    }
    engine::Node& node(const char* path) const { return *device.node(path); }
    engine::Timeline& girl() const { return *node("girl").timeline(); }
};

TEST_F(WardrobeTest, ThePoseAtTheChoiceTheEasedFlightAndTheQuietWornPart) {
    engine::Node& crown = node("girl/centreBone_0/faceBone/hairBone/crown");
    crown.setVisible(false);
    device.tap("btn0");
    const engine::Vec2 from = node("selecCrown").position();
    const std::size_t sounds = audioMark();
    device.tap("crownThumb2");
    EXPECT_EQ(girl().currentAnimation(), "jump");
    EXPECT_TRUE(girl().looping());
    EXPECT_EQ(settings().getInt("crown"), 1);
    // A quarter into the flight a cubic ease has gone a sixteenth of the way.
    device.advance(0.125);
    const double done = (node("selecCrown").position().x - from.x) / (kCrownTarget.x - from.x);
    EXPECT_NEAR(done, 0.0625, 0.03);
    device.advance(0.4);
    EXPECT_EQ(effectsSince(sounds),
              (std::vector<std::string>{"sounds/selection1.mp3", "sounds/dressUp/speaking/1.mp3",
                                        "sounds/dressUp/1.mp3", "sounds/dressUp/speaking/2.mp3"}));
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(crown).picture(), "dressUp/crown/2.png");
    EXPECT_FALSE(crown.visible()) << "the part keeps the layout's visibility";
}

TEST_F(WardrobeTest, WithoutTheCameraAtTheChoiceItStaysAsleep) {
    device.tap("btn0");
    device.tap("crownThumb1");
    device.advance(0.6);
    EXPECT_DOUBLE_EQ(node("cameraButton").scaleX(), 1.0);
    device.tap("cameraButton");
    EXPECT_EQ(device.engine().capture().pending(), 0u);
}

TEST_F(WardrobeTest, TheStarsRestartEveryPeriodFromTheEntry) {
    const auto& star = dynamic_cast<const engine::ParticleEffect&>(node("shineStar"));
    const int before = star.restarts();
    device.advance(3.0 * 4 + kFrame);
    EXPECT_EQ(star.restarts() - before, 4);
}

}  // namespace
}  // namespace gametest
