// The make-up's package content: its four layouts load with the nodes, paths and animations
// the scene names; the target zones lie over the features they stand for, also when the bride
// is zoomed; every catalogue folder has its twelve items, told apart at a glance.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "game/support/GameHarness.hpp"
#include "game/support/ItemColours.hpp"

namespace gametest {
namespace {

// What one layout file must hold: node paths from its root, animation names, and a frame the scene
// stops its timeline at.
struct LayoutContent {
    const char* file;
    std::vector<std::string> paths;
    std::vector<std::string> animations;
    int stillFrame;  // -1: none named
};

// GoogleTest finds this overload by its name and prints the file instead of the raw bytes of the
// struct when a case fails.
void PrintTo(const LayoutContent& c, std::ostream* out) {
    *out << c.file;
}

// Must stay above kLayouts: objects in one source file are initialised from top to bottom, and the
// table joins this string into its paths.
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

// Root and timeline are separate objects made from the same file, so node paths are looked up in
// the one and animation names in the other. Both lookups give null for an unknown name, which is
// reported per name without ending the loop.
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
    // Frames count from 0, so a still frame has to be smaller than the length: frame 160 needs a
    // timeline longer than 160. The -1 of a layout without a still frame asks for nothing beyond
    // that.
    EXPECT_LT(content.stillFrame, timeline->data().length);
}

INSTANTIATE_TEST_SUITE_P(Package, MakeUpLayouts, ::testing::ValuesIn(kLayouts));

class MakeUpStage : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Loaded anew for each test, so the zoom one test sets on the bride can't reach another.
        stage = device.engine().layouts().instance("makeUp.csb");
    }
    // Where the centre of a node below the bride's faceBone stands on the stage.
    engine::Vec2 onStage(const std::string& part) const {
        const engine::Node* node = stage->findPath("girl/centreBone_0/faceBone/" + part);
        // ASSERT_NE can't be used in a function that returns a value. The failure is recorded
        // here, and the far-off point below lets the caller finish its loop instead of following a
        // null pointer.
        EXPECT_NE(node, nullptr) << part;
        if (!node) {
            return {-1000, -1000};
        }
        // The box's centre is in the parent's space. It goes up to world space and back down into
        // the stage's, where the zones' boxes are, so the two can be compared.
        const engine::Vec2 world =
            node->parent()->toWorldTransform().apply(node->boundingBox().centre());
        return stage->toLocal(world);
    }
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
    for (double zoom : {1.0, 0.94, 0.9}) {
        // Only the bride is scaled. The zones are children of the stage and keep their place, so
        // each feature shifts beneath its zone, and the zone has to be large enough to hold it at
        // 1.0 as well as at 0.9, the scale she has after a completed colour.
        stage->findChild("girl")->setScale(zoom);
        for (const Cover& cover : covers) {
            const engine::Rect zone = stage->findChild(cover.zone)->boundingBox();
            EXPECT_TRUE(zone.contains(onStage(cover.part))) << cover.zone << " at zoom " << zoom;
        }
    }
}

TEST_F(MakeUpStage, TheToolsRestClearOfEveryZone) {
    for (const char* tool : {"foam", "lipStick", "brush", "eyeLiner"}) {
        // Tools and zones are all children of the stage, so their boxes share one space and need
        // no conversion. If a resting tool overlapped a zone, picking it up would already put the
        // finger on target.
        const engine::Rect box = stage->findChild(tool)->boundingBox();
        for (const char* zone : {"dummy1", "dummy2", "dummy3", "dummy4"}) {
            EXPECT_FALSE(box.intersects(stage->findChild(zone)->boundingBox())) << tool << zone;
        }
    }
}

TEST_F(MakeUpStage, EveryCatalogueFolderHasTwelveClearlyDifferentItems) {
    const char* const folders[] = {
        "makeUp/smallBlushOn/", "makeUp/blushOn/",         "makeUp/lipsStick/",
        "makeUp/lips/",         "makeUp/lipStickSelect/",  "makeUp/lipsStick1/",
        "makeUp/lips1/",        "makeUp/lipStickSelect1/", "makeUp/smallShadow1/",
        "makeUp/shadow1/",      "makeUp/shadow2/",         "makeUp/smallStones/",
        "makeUp/stones/",       "makeUp/smallLahes/",      "makeUp/lashes/"};
    // The fifteen folders go to one shared check, which needs the engine to get at the package's
    // images.
    expectTwelveClearlyDifferent(device.engine(), folders);
}

}  // namespace
}  // namespace gametest
