// The grid stage as each scene built on it shows it: the category buttons dead until the
// entrance has opened them, a press that holds the buttons and shows the category with one
// click, and an arrow that turns the page with one click and leaves the touch unclaimed.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kClick = "sounds/selection.mp3";

struct GridScene {
    const char* tile;
    const char* sceneClass;
    // Seconds from the entrance's end until the categories open.
    double opensAfter;
    const char* buttons;
    const char* panel;
    // The thumbnails of category 1: its name + "Thumb" + item.
    const char* secondCategory;
};

void PrintTo(const GridScene& scene, std::ostream* out) {
    *out << scene.sceneClass;
}

const GridScene kScenes[] = {
    {"brideDressUp", "GamePlaySceneDressUp", 1.5, "girlBtns", "itemsGrid", "dress"},
    {"cakeDecoration", "GamePlaySceneCake", 1.5, "girlBtns", "itemsGrid", "knife"},
    {"royalWedding", "GamePlaySceneWedding", 3.5, "btns", "grid", "pillar"},
};

class GridStageScenes : public GameTest, public ::testing::WithParamInterface<GridScene> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        device.host().send("returnFromUnity", {{"bundleid", "10"}});
        toHub();
        toActivity(GetParam().tile, GetParam().sceneClass);
        entranceEnd = timeOf("entrance finished", GetParam().sceneClass);
    }
    void advanceTo(double sinceEntrance) {
        device.advance(entranceEnd + sinceEntrance - device.engine().time());
    }
    std::string thumbnail(int item) const {
        return GetParam().secondCategory + std::string("Thumb") + std::to_string(item);
    }
    int clicksSince(std::size_t mark) const {
        int clicks = 0;
        for (const std::string& effect : effectsSince(mark)) {
            clicks += effect == kClick ? 1 : 0;
        }
        return clicks;
    }

    double entranceEnd = 0;
};

TEST_P(GridStageScenes, ACategoryOpensOnlyOnceTheEntranceHasOpenedThem) {
    const GridScene& scene = GetParam();
    advanceTo(scene.opensAfter - 2 * kFrame);
    std::size_t mark = audioMark();
    device.tap("btn1");
    EXPECT_FALSE(visible(scene.panel));
    EXPECT_FALSE(visible(thumbnail(1)));
    EXPECT_EQ(clicksSince(mark), 0);

    advanceTo(scene.opensAfter + 2 * kFrame);
    mark = audioMark();
    device.tap("btn1");
    EXPECT_TRUE(visible(scene.panel));
    EXPECT_TRUE(visible(thumbnail(1)));
    EXPECT_FALSE(visible(thumbnail(5))) << "one page shows";
    EXPECT_EQ(clicksSince(mark), 1);
    const engine::Timeline& buttons = timelineOf(scene.buttons);
    EXPECT_EQ(buttons.currentFrame(), 160);
    EXPECT_FALSE(buttons.playing()) << "the buttons hold still while the grid is open";
}

TEST_P(GridStageScenes, AnArrowTurnsThePageWithOneClickAndTheTouchIsNotClaimed) {
    advanceTo(GetParam().opensAfter + 2 * kFrame);
    device.tap("btn1");
    const std::size_t mark = audioMark();
    EXPECT_FALSE(device.touchDown(centreOf("up")));
    device.touchUp();
    EXPECT_EQ(clicksSince(mark), 1);
    EXPECT_FALSE(visible(thumbnail(1)));
    EXPECT_TRUE(visible(thumbnail(5)));
    device.tap("down");
    EXPECT_TRUE(visible(thumbnail(1))) << "and back";
}

INSTANTIATE_TEST_SUITE_P(EveryGridStage, GridStageScenes, ::testing::ValuesIn(kScenes));

}  // namespace
}  // namespace gametest
