// The check that every layout's node tree shows what its first animation starts from, on a
// package made for it: a stage holding a panel layout twice over, and a layout on its own.
#include "host/EntryPoses.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/support/TempFolder.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using ::testing::UnorderedElementsAre;

// Each test writes its layouts as text files into the package and then compares the lines that
// mismatches() returns.
class EntryPoses : public ::testing::Test {
  protected:
    void write(const std::string& file, const std::string& text) {
        std::ofstream(package.path() / file) << text;
    }
    // Builds a new engine on the package for every call, so the files must be written first. The
    // run is not strict. The lines are compared without regard to order.
    std::vector<std::string> mismatches() {
        enginetest::TestEngine test({.package = package.path(), .pictures = {}, .strict = false});
        std::vector<std::string> lines;
        for (const host::PoseMismatch& mismatch : host::entryPoseMismatches(test.engine())) {
            lines.push_back(mismatch.describe());
        }
        return lines;
    }
    enginetest::TempFolder package{"orvelle-entry-poses"};
};

// The same panel is placed twice, and the place that includes it can change the outcome: "right"
// is given opacity 0 from outside, "left" is not.
TEST_F(EntryPoses, NamesTheLayoutWhereItStandsTheNodeTheAnimationAndTheProperty) {
    write("stage.csb",
          "node stage size=960,640\n"
          "  layout left file=panel.csb pos=100,0\n"
          "  node holder\n"
          "    layout right file=panel.csb pos=600,0 opacity=0\n"
          "timeline length=1\n");
    // The first animation is the one that starts first, whatever the order of the lines.
    write("panel.csb",
          "node panel\n"
          "  node button pos=10,20 scale=0\n"
          "  node badge pos=5,5\n"
          "timeline length=40\n"
          "animation idle 20 39\n"
          "animation comeIn 0 19\n"
          "key . 0 opacity=0\n"
          "key button 0 scale=0\n"
          "key button 19 scale=1\n"
          "key badge 0 pos=5,5 visible=0\n"
          "key badge 20 pos=50,5\n");
    // The title already stands where its first key puts it, at (0, 700), so this layout adds no
    // line. The later key at frame 9 does not matter.
    write("alone.csb",
          "node alone\n"
          "  node title pos=0,700\n"
          "timeline length=10\n"
          "animation drop 0 9\n"
          "key title 0 pos=0,700\n"
          "key title 9 pos=0,500\n");
    // The root's opacity should start at 0: "left" has 255 and is named, "right" has 0 and is not.
    // The badge is hidden at frame 0 but visible in the tree, so it is named in both places. The
    // button's scale and the badge's position agree with their keys and are left out.
    EXPECT_THAT(
        mismatches(),
        UnorderedElementsAre(
            "layout panel.csb (in stage.csb at left), node .: animation comeIn starts (frame 0) "
            "with opacity = 0, the node tree has 255",
            "layout panel.csb (in stage.csb at left), node badge: animation comeIn starts (frame "
            "0) with visible = 0, the node tree has 1",
            "layout panel.csb (in stage.csb at holder/right), node badge: animation comeIn starts "
            "(frame 0) with visible = 0, the node tree has 1"));
}

// A layout that includes itself must not send the check round for ever, and its lamp is named once
// rather than once per nesting.
TEST_F(EntryPoses, LayoutsWithoutAnimationsOrIncludingThemselvesEndTheCheck) {
    write("loop.csb",
          "node loop\n"
          "  layout again file=loop.csb\n"
          "  node lamp\n"
          "timeline length=2\n"
          "animation blink 0 1\n"
          "key lamp 0 scale=2\n");
    // The key's scale of 3 differs from the tree's 1, but with no animation line there is no start
    // to compare with, so nothing is reported.
    write("still.csb",
          "node still\n"
          "  node lamp\n"
          "timeline length=1\n"
          "key lamp 0 scale=3\n");
    EXPECT_THAT(mismatches(), UnorderedElementsAre("layout loop.csb, node lamp: animation blink "
                                                   "starts (frame 0) with scale = 2, the node "
                                                   "tree has 1"));
}

}  // namespace
