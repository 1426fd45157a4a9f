// The package lays the touch targets out where a player expects them: none of the buttons of
// the title screen or the hub overlaps another or the activity frame's button column.
#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

struct Target {
    std::string path;
    engine::Rect box;  // in design space
};

// The activity frame's column on either side, as the frame's pictures make it.
const engine::Rect kRightColumn{{860, 230}, {80, 350}};
// Spans the same heights as the right column, so a tile can only be clear of both by its x range
// or by lying above or below them.
const engine::Rect kLeftColumn{{20, 230}, {80, 350}};

// The comparisons are strict, so boxes that merely share an edge stand apart: x ranges 20 to 100
// and 100 to 180 fail at 100 < 100.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

class StageLayout : public GameTest {
  protected:
    std::vector<Target> targets(const std::vector<std::string>& paths) {
        std::vector<Target> found;
        for (const std::string& path : paths) {
            const engine::Node* node = device.node(path);
            // A missing node fails the test but the remaining paths are still measured. The null
            // check below is needed because this expectation does not stop the function.
            EXPECT_NE(node, nullptr) << path;
            if (node) {
                const engine::Rect box = node->boundingBox();
                // The bounding box is in the parent's space. Targets hang under different parents,
                // so each is taken through its own parent's transform before boxes are compared.
                found.push_back({path, node->parent()->toWorldTransform().applyToRect(box)});
            }
        }
        return found;
    }
    void expectApart(const std::vector<Target>& all) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A box without width covers nothing, so finding it apart from the others would prove
            // nothing.
            EXPECT_GT(all[i].box.size.width, 0) << all[i].path;
            // Starting at i + 1 takes each pair once and keeps a box from being compared with
            // itself, which would always overlap.
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                EXPECT_FALSE(overlap(all[i].box, all[j].box))
                    << all[i].path << " / " << all[j].path;
            }
        }
    }
};

TEST_F(StageLayout, TitleScreenButtonsStandApart) {
    toMainMenu();
    menuAlive();
    expectApart(
        targets({"playBtn", "moreApps", "title", "mainChar", "soundItem", "privacyButton"}));
}

TEST_F(StageLayout, HubTilesStandApartAndClearOfEveryButton) {
    toHub();
    std::vector<Target> all = targets({"dressDesigning", "brideDressUp", "makeUp", "cakeDecoration",
                                       "groomDressup", "royalWedding", "homeButton", "soundItem"});
    for (const Target& target : all) {
        EXPECT_FALSE(overlap(target.box, kRightColumn)) << target.path;
        EXPECT_FALSE(overlap(target.box, kLeftColumn)) << target.path;
    }
    expectApart(all);
}

TEST_F(StageLayout, GroomButtonsGridAndArrowsStandApartAndClearOfTheColumn) {
    toHub();
    toActivity("groomDressup", "GamePlaySceneDressUp1");
    // The boxes are read once, at the moment of the call, so the stage gets its time to settle
    // first.
    device.advance(1.6);
    std::vector<Target> all =
        targets({"btn0", "btn1", "btn2", "btn3", "btn4", "btn5", "itemsGrid", "up", "down"});
    // Only the right column is checked in this scene.
    for (const Target& target : all) {
        EXPECT_FALSE(overlap(target.box, kRightColumn)) << target.path;
    }
    expectApart(all);
}

}  // namespace
}  // namespace gametest
