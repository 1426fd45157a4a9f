// The wardrobe's rows that are put on at the choice rather than flown, the figure's zooms at
// the choice and before the reaction, and the hooks a scene gets when a category opens and
// when an item is chosen. A scene of the test's own on the bride's stage.
#include <string>
#include <utility>
#include <vector>

#include "activities/bride-dress-up/DressUpCatalogue.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/support/GameHarness.hpp"
#include "kit/Wardrobe.hpp"
#include "services/SceneMaking.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kCrown = "girl/centreBone_0/faceBone/hairBone/crown";
const std::string kFirak = "girl/centreBone_0/faceBone/backHairBone/firak";

const std::array<WardrobeRow, 2> kCatalogue = {{
    // Put on at the choice: the crown at a given opacity; the back-hair piece keeps its
    // picture and only fades.
    {.name = "crown",
     .button = "btn0",
     .thumbnailFolder = "dressUp/smallCrown/",
     .worn =
         {{{.folder = "dressUp/crown/",
            .path = "centreBone_0/faceBone/hairBone/crown",
            .opacity = 120},
           {.path = "centreBone_0/faceBone/backHairBone/firak", .shown = false, .opacity = 30}}},
     .atChoiceZoom = {0.8, 0.5}},
    {.name = "dress",
     .button = "btn1",
     .thumbnailFolder = "dressUp/smallDress/",
     .previewNode = "selecDress",
     .previewFolder = "dressUp/selecDress/",
     .worn = {{{"dressUp/upperDress/", "centreBone_0/upperDressBone/upperDress"}}},
     .flightTarget = {569, 269},
     .reactionZoom = {0.9, 0.4},
     .reaction = "dance",
     .holdSeconds = 1.0},
}};

class HookedWardrobe : public Wardrobe {
  public:
    explicit HookedWardrobe(engine::Engine& engine)
        : Wardrobe(engine, {.scene = SceneId::GamePlaySceneDressUp}, kCatalogue, dressup::kStage) {}

    // What the hooks saw, in order: "open c" (with " (grid shown)" when the grid already
    // showed), "chosen c n".
    std::vector<std::string> calls;

  protected:
    void categoryOpened(int category) override {
        calls.push_back("open " + std::to_string(category) +
                        (stage->child("itemsGrid")->visible() ? " (grid shown)" : ""));
    }
    void itemChosen(int category, int item) override {
        calls.push_back("chosen " + std::to_string(category) + " " + std::to_string(item));
    }
};

class WardrobeNotFlown : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        dynamic_cast<loadAd&>(*device.layer())
            .runScene(createSceneOf<HookedWardrobe>(device.engine(), "HookedWardrobe", true));
        reach("HookedWardrobe");
        device.advance(1.6);  // the category buttons have come alive
    }
    engine::Node& node(const std::string& path) const { return *device.node(path); }
    HookedWardrobe& scene() const { return dynamic_cast<HookedWardrobe&>(*device.layer()); }
};

TEST_F(WardrobeNotFlown, TheRowIsPutOnAtTheChoiceWithItsOpacitiesAndNothingFlies) {
    node(kCrown).setVisible(false);
    device.tap("btn0");
    device.tap("crownThumb3");
    EXPECT_EQ(scene().calls, (std::vector<std::string>{"open 0", "chosen 0 3"}));
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(node(kCrown)).picture(), "dressUp/crown/3.png");
    EXPECT_TRUE(node(kCrown).visible());
    EXPECT_EQ(node(kCrown).opacity(), 120);
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(node(kFirak)).picture(), "dressUp/firak/1.png")
        << "a part without a folder keeps its picture";
    EXPECT_EQ(node(kFirak).opacity(), 30);
    EXPECT_FALSE(node("itemsGrid").visible());
    EXPECT_EQ(node("girlBtns").timeline()->currentFrame(), 160);

    device.tap("cameraButton");
    EXPECT_EQ(device.engine().capture().pending(), 0u) << "no camera without a flight";
    device.tap("btn1");
    EXPECT_TRUE(node("itemsGrid").visible()) << "nothing is busy";
}

TEST_F(WardrobeNotFlown, TheFigureZoomsAtTheChoice) {
    device.tap("btn0");
    device.tap("crownThumb1");
    device.advance(0.25);
    EXPECT_NEAR(node("girl").scaleX(), 0.9, 0.01) << "half way to 0.8";
    device.advance(0.25 + kFrame);
    EXPECT_DOUBLE_EQ(node("girl").scaleX(), 0.8);
}

TEST_F(WardrobeNotFlown, AFlownRowZoomsBeforeItsReaction) {
    device.tap("btn1");
    device.tap("dressThumb2");
    EXPECT_EQ(scene().calls.back(), "chosen 1 2") << "also when the item flies";
    EXPECT_TRUE(node("selecDress").visible());
    device.advance(1.2 + 0.2);
    EXPECT_NEAR(node("girl").scaleX(), 0.95, 0.01) << "half way to 0.9";
    EXPECT_EQ(node("girl").timeline()->currentAnimation(), "see");
    device.advance(0.2 + kFrame);
    EXPECT_EQ(node("girl").timeline()->currentAnimation(), "dance");
    EXPECT_DOUBLE_EQ(node("girl").scaleX(), 0.9);
}

}  // namespace
}  // namespace gametest
