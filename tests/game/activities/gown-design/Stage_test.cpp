// The gown design's stage as the package lays it out: targets where a player expects them and
// apart from each other, and pieces told apart in a photo.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/gown-design/GownFixture.hpp"
#include "game/support/Drawn.hpp"

namespace gametest {
namespace {

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

struct Placed {
    std::string name;
    engine::Rect box;
};

class GownStage : public GownTest {
  protected:
    // The node's box in design space.
    engine::Rect box(const std::string& path) const {
        const engine::Node* node = device.node(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? node->parent()->toWorldTransform().applyToRect(node->boundingBox())
                    : engine::Rect{};
    }
    std::vector<Placed> boxes(const std::vector<std::string>& paths) const {
        std::vector<Placed> placed;
        for (const std::string& path : paths) {
            placed.push_back({path, box(path)});
        }
        return placed;
    }
    void expectApart(const std::vector<Placed>& placed) const {
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_GT(placed[i].box.size.width, 0) << placed[i].name;
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                EXPECT_FALSE(overlap(placed[i].box, placed[j].box))
                    << placed[i].name << " / " << placed[j].name;
            }
        }
    }
};

TEST_F(GownStage, MeasuringTargetsStandApartFromEachOtherAndFromTheButtons) {
    expectApart(boxes({"dummy1", "dummy2", "dummy3", "dummy4", "dummy5", "scaleDummy", "home",
                       "capture", "next", "soundItem"}));
    expectApart(boxes({"scale", "dummy1", "dummy2", "dummy3", "dummy4", "dummy5"}));
}

TEST_F(GownStage, DesignTargetsStandApartAndClearOfTheBrideAndTheColumn) {
    for (int c = 1; c <= 5; ++c) {
        std::vector<std::string> targets = {"btn1", "btn2",    "btn3", "btn4",      "btn5",
                                            "home", "capture", "next", "soundItem", "scaleDummy"};
        for (int i = 1; i <= 6; ++i) {
            targets.push_back(thumbnail(c, i));
        }
        std::vector<Placed> placed = boxes(targets);
        // The bride's widest pieces stand for her, as far as they are drawn: the over-frock
        // and the hem flowers.
        for (const char* piece : {"lowerDressBone/firak", "lowerDressBone/flower"}) {
            placed.push_back({piece, drawnBox(sprite(piece))});
        }
        SCOPED_TRACE(c);
        expectApart(placed);
    }
}

// A photo tells the six pieces of a category apart only if their pictures differ clearly:
// by at least an eighth of the range in one channel.
TEST_F(GownStage, EveryCategoryGivesItsSixPiecesClearlyDifferentPictures) {
    constexpr int kClearStep = 32;
    for (int c = 1; c <= 5; ++c) {
        std::vector<engine::Color4> colours;
        for (int i = 1; i <= 6; ++i) {
            const std::string picture =
                "gownDesign/item" + std::to_string(c) + "/" + std::to_string(i) + ".png";
            auto texture = device.engine().textures().get(picture);
            ASSERT_NE(texture, nullptr) << picture;
            colours.push_back(texture->color());
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                const engine::Color4 a = colours[i];
                const engine::Color4 b = colours[j];
                EXPECT_GE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}),
                          kClearStep)
                    << "category " << c << " pieces " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace gametest
