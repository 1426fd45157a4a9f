// The make-up's package content: its four layouts load with the nodes, paths and animations
// the scene names; the target zones lie over the features they stand for, also when the bride
// is zoomed; every catalogue folder has its twelve items, told apart at a glance; the blush
// and the category buttons show what they are.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "game/support/GameHarness.hpp"
#include "game/support/ItemColours.hpp"

namespace gametest {
namespace {

// One parameterised test loads each layout in the table below and looks up its paths, animations
// and still frame, and the other tests build a fresh make-up stage and measure it. Positions of
// facial features are carried from their own branch of the tree into the stage's space, so that
// they can be compared with the boxes of the stage's direct children. The picture tests sample
// texture pixels and judge colours with one shared threshold. No test here taps or runs frames, so
// positions are those the layout gives, apart from the zoom one test sets itself.
struct LayoutContent {
    const char* file;
    std::vector<std::string> paths;
    std::vector<std::string> animations;
    int stillFrame;  // -1: none named
};

void PrintTo(const LayoutContent& c, std::ostream* out) {
    *out << c.file;
}

// The same branch hangs under "girl/" in one layout and directly under the root in the other. It
// must stay above kLayouts, whose rows are built from it when the program starts.
const std::string kParts = "centreBone_0/faceBone/facePartBone/";

const LayoutContent kLayouts[] = {
    {"makeUp.csb",
     {"girl",
      "girlBtns",
      "itemsGrid",
      "up",
      "down",
      "curtains",
      "shineStar",
      "foam",
      "lipStick",
      "brush",
      "eyeLiner",
      "dummy1",
      "dummy2",
      "dummy3",
      "dummy4",
      "selecstones",
      "selecShadow1",
      "selecShadow2",
      "girl/" + kParts + "blushOn",
      "girlBtns/btn5"},
     {"handArrowMove1", "handArrowMove2", "handArrowMove3"},
     0},
    {"girl1ForMakeUp.csb",
     {kParts + "blushOn", kParts + "lipss", kParts + "lipss_0", kParts + "lipss1",
      kParts + "lipss1_0", kParts + "shadowBone/lashes", kParts + "shadowBone/lashes_0",
      kParts + "shadowBone/eyeShadow", kParts + "eyeBlinkBone/shadowClose", kParts + "rightStone",
      kParts + "leftStone"},
     {"see", "dance"},
     9},
    {"makeUpBtns1.csb",
     {"btn0", "btn1", "btn2", "btn3", "btn4", "btn5"},
     {"animation1", "animation2"},
     160},
    {"curtains_0.csb", {}, {"curtainsAni"}, -1},
};

class MakeUpLayouts : public GameTest, public ::testing::WithParamInterface<LayoutContent> {};

// The lookups use EXPECT, so one run lists every missing path and animation of a layout instead of
// stopping at the first.
TEST_P(MakeUpLayouts, LoadWithTheNodesAndAnimationsTheSceneNames) {
    const LayoutContent& content = GetParam();
    engine::Layouts& layouts = device.engine().layouts();
    std::unique_ptr<engine::Node> root = layouts.instance(content.file);
    std::unique_ptr<engine::Timeline> timeline = layouts.timeline(content.file);
    EXPECT_TRUE(device.engine().faults().all().empty()) << "the layout parses";
    for (const std::string& path : content.paths) {
        EXPECT_NE(root->findPath(path), nullptr) << path;
    }
    for (const std::string& name : content.animations) {
        EXPECT_NE(timeline->data().animation(name), nullptr) << name;
    }
    // The frame must lie inside the timeline: 160 needs a length above 160. A row with -1 passes
    // for a timeline of any length.
    EXPECT_LT(content.stillFrame, timeline->data().length);
}

INSTANTIATE_TEST_SUITE_P(Package, MakeUpLayouts, ::testing::ValuesIn(kLayouts));

class MakeUpStage : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        stage = device.engine().layouts().instance("makeUp.csb");
    }
    // Where the centre of a node below the bride's faceBone stands on the stage.
    engine::Vec2 onStage(const std::string& part) const {
        // The part is given relative to faceBone, so the eyes are named directly while the lips
        // and the blush need "facePartBone/" in front.
        const engine::Node* node = stage->findPath("girl/centreBone_0/faceBone/" + part);
        EXPECT_NE(node, nullptr) << part;
        // A missing part has already failed the test above; the far point lets the other checks go
        // on without touching a null node.
        if (!node) {
            return {-1000, -1000};
        }
        // The box is measured in the parent's space, so the parent's transform takes it to the
        // world. The node's own transform would apply its placement a second time.
        const engine::Vec2 world =
            node->parent()->toWorldTransform().apply(node->boundingBox().centre());
        return stage->toLocal(world);
    }
    // Googletest makes a new fixture for each test, so a scale set on the bride in one test never
    // reaches another.
    std::unique_ptr<engine::Node> stage;
};

TEST_F(MakeUpStage, EachZoneLiesOverItsFeatureAtEveryZoomOfTheBride) {
    struct Cover {
        const char* zone;
        const char* part;
    };
    const Cover covers[] = {{"dummy1", "rightEye"},
                            {"dummy2", "leftEye"},
                            {"dummy3", "facePartBone/lipss_0"},
                            {"dummy4", "facePartBone/blushOn"}};
    // Only the bride is scaled. The zones are children of the stage and stay put, so each
    // feature's place is worked out again at every zoom and must still fall inside the same box.
    for (double zoom : {1.0, 0.94, 0.9}) {
        stage->findChild("girl")->setScale(zoom);
        for (const Cover& cover : covers) {
            const engine::Rect zone = stage->findChild(cover.zone)->boundingBox();
            EXPECT_TRUE(zone.contains(onStage(cover.part))) << cover.zone << " at zoom " << zoom;
        }
    }
}

TEST_F(MakeUpStage, TheToolsRestClearOfEveryZone) {
    for (const char* tool : {"foam", "lipStick", "brush", "eyeLiner"}) {
        // Tools and zones are both direct children of the stage, so their boxes share one space
        // and need no conversion.
        const engine::Rect box = stage->findChild(tool)->boundingBox();
        for (const char* zone : {"dummy1", "dummy2", "dummy3", "dummy4"}) {
            EXPECT_FALSE(box.intersects(stage->findChild(zone)->boundingBox())) << tool << zone;
        }
    }
}

TEST_F(MakeUpStage, EveryCatalogueFolderHasTwelveClearlyDifferentItems) {
    // The list is kept by hand: a folder added to the catalogue is checked only once it is named
    // here.
    const char* const folders[] = {
        "makeUp/smallBlushOn/", "makeUp/blushOn/",         "makeUp/lipsStick/",
        "makeUp/lips/",         "makeUp/lipStickSelect/",  "makeUp/lipsStick1/",
        "makeUp/lips1/",        "makeUp/lipStickSelect1/", "makeUp/smallShadow1/",
        "makeUp/shadow1/",      "makeUp/shadow2/",         "makeUp/smallStones/",
        "makeUp/stones/",       "makeUp/smallLahes/",      "makeUp/lashes/"};
    expectTwelveClearlyDifferent(device.engine(), folders);
}

TEST_F(MakeUpStage, TheBlushLiesOnBothCheeksAndNotUnderTheNose) {
    auto blush = device.engine().textures().get("makeUp/blushOn/1.png");
    ASSERT_NE(blush, nullptr);
    const engine::Vec2 centre = onStage("facePartBone/blushOn");
    // The blush's pixel straight below a feature, at the height of the blush's centre.
    auto below = [&](const char* feature) {
        // The sideways distance from the blush's centre becomes a fraction of the picture's width:
        // a feature 50 units left on a picture 400 wide is sampled at 0.5 - 0.125 = 0.375. This
        // holds only while one stage unit is one pixel, so the bride must not be zoomed here.
        return blush->sample(0.5 + (onStage(feature).x - centre.x) / blush->size().width, 0.5);
    };
    EXPECT_EQ(below("nose").a, 0) << "clear under the nose";
    EXPECT_EQ(below("rightEye").a, 255) << "a spot on the right cheek";
    EXPECT_EQ(below("leftEye").a, 255) << "a spot on the left cheek";
}

// The largest difference in a single channel decides, and alpha is ignored. Differences of 20, 30
// and 0 are not enough, although they add up to 50; one channel that differs by 32 is.
bool clearlyApart(engine::Color4 a, engine::Color4 b) {
    constexpr int kClearStep = 32;
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >= kClearStep;
}

// Where a button's symbol stands, on a grid of cells: those not in the tile's own colour.
std::vector<bool> symbolCells(const engine::Texture& button) {
    constexpr int kCells = 20;
    std::vector<bool> cells;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // Sampling at the cell's middle runs from 0.025 to 0.975, so no sample falls on the
            // picture's edge.
            const engine::Color4 pixel =
                button.sample((column + 0.5) / kCells, (row + 0.5) / kCells);
            // A fully transparent pixel is never part of the symbol, whatever colour it holds.
            cells.push_back(pixel.a > 0 && clearlyApart(pixel, button.color()));
        }
    }
    return cells;
}

TEST_F(MakeUpStage, EachCategoryButtonCarriesASymbolAndNoTwoLookAlike) {
    // Of the 400 cells: a plain tile shows only its rim (32 cells); two buttons that look
    // alike differ in few.
    constexpr std::ptrdiff_t kSymbol = 60;
    // Cells set in both buttons, such as a common rim, do not count as a difference, so the 40
    // must come from the symbols' shapes.
    constexpr std::ptrdiff_t kApart = 40;
    std::vector<std::shared_ptr<const engine::Texture>> buttons;
    std::vector<std::vector<bool>> symbols;
    for (int i = 0; i < 6; ++i) {
        buttons.push_back(
            device.engine().textures().get("makeUp/btns/btn" + std::to_string(i) + ".png"));
        // This has to stop the test, because the next line dereferences the texture.
        ASSERT_NE(buttons.back(), nullptr) << i;
        symbols.push_back(symbolCells(*buttons.back()));
        EXPECT_GE(std::count(symbols[i].begin(), symbols[i].end(), true), kSymbol)
            << "btn" << i << " carries a symbol";
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 compares each pair once and no button with itself: 15 pairs for six
        // buttons.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_TRUE(clearlyApart(buttons[i]->color(), buttons[j]->color()))
                << "btn" << i << " and btn" << j << " in colour";
            std::ptrdiff_t differ = 0;
            // Both grids hold the same 400 cells in the same row order, so one index means the
            // same spot on both buttons.
            for (std::size_t cell = 0; cell < symbols[i].size(); ++cell) {
                differ += symbols[i][cell] != symbols[j][cell] ? 1 : 0;
            }
            EXPECT_GE(differ, kApart) << "btn" << i << " and btn" << j << " in their symbols";
        }
    }
}

}  // namespace
}  // namespace gametest
