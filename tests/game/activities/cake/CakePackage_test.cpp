// The cake's stand-in pictures say what they are: each category button carries a symbol of its
// own, and each dressing keeps to the tier of the cake it dresses, here and at the wedding.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

constexpr int kGrid = 16;  // samples a side

// Apart by at least an eighth of the range in one channel: plain to the eye.
bool clearlyApart(engine::Color4 a, engine::Color4 b) {
    constexpr int kClearStep = 32;
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >= kClearStep;
}

bool lighter(engine::Color4 a, engine::Color4 b) {
    return a.r + a.g + a.b > b.r + b.g + b.b;
}

// Where a button shows its symbol: samples clearly lighter than the tile's own colour.
std::vector<bool> symbolOf(const engine::Texture& button) {
    std::vector<bool> symbol;
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const engine::Color4 at = button.sample((column + 0.5) / kGrid, (row + 0.5) / kGrid);
            symbol.push_back(at.a > 0 && clearlyApart(at, button.color()) &&
                             lighter(at, button.color()));
        }
    }
    return symbol;
}

using CakePackage = GameTest;

TEST_F(CakePackage, EachCategoryButtonCarriesASymbolAndNoTwoLookAlike) {
    constexpr int kButtons = 6;
    constexpr double kLeast = 0.1;   // of the tile, so that it reads as a symbol
    constexpr double kApart = 0.08;  // of the tile where two symbols differ
    std::vector<std::shared_ptr<const engine::Texture>> buttons;
    std::vector<std::vector<bool>> symbols;
    for (int b = 0; b < kButtons; ++b) {
        const std::string picture = "cake/btns/btn" + std::to_string(b) + ".png";
        buttons.push_back(device.engine().textures().get(picture));
        ASSERT_NE(buttons.back(), nullptr) << picture;
        symbols.push_back(symbolOf(*buttons.back()));
        const auto marked = std::count(symbols.back().begin(), symbols.back().end(), true);
        EXPECT_GE(marked, kLeast * kGrid * kGrid) << picture << " shows no symbol";
    }
    for (int a = 0; a < kButtons; ++a) {
        for (int b = a + 1; b < kButtons; ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < symbols[a].size(); ++i) {
                differ += symbols[a][i] != symbols[b][i] ? 1 : 0;
            }
            EXPECT_GE(differ, kApart * kGrid * kGrid) << "buttons " << a << " and " << b;
            EXPECT_TRUE(clearlyApart(buttons[a]->color(), buttons[b]->color()))
                << "buttons " << a << " and " << b;
        }
    }
}

// A sprite's picture read at a point of its parent's space (it is neither rotated nor flipped).
class Placed {
  public:
    explicit Placed(const engine::Sprite& sprite) : box_(sprite.boundingBox()), sprite_(sprite) {}
    const engine::Rect& box() const { return box_; }
    bool opaqueAt(engine::Vec2 p) const {
        if (!box_.contains(p)) {
            return false;
        }
        const double u = (p.x - box_.minX()) / box_.size.width;
        const double v = (p.y - box_.minY()) / box_.size.height;
        return sprite_.texture()->sample(u, v).a > 0;
    }

  private:
    engine::Rect box_;
    const engine::Sprite& sprite_;
};

struct Dressing {
    const char* layout;
    const char* base;   // the cake base, beside the dressing
    const char* layer;  // the dressing
    const char* tier;
};

void PrintTo(const Dressing& d, std::ostream* out) {
    *out << d.layout << " " << d.layer;
}

const Dressing kDressings[] = {
    {"cakeMaking.csb", "cake1", "cake2", "top"},
    {"cakeMaking.csb", "cake1", "texture", "middle"},
    {"cakeMaking.csb", "cake1", "belt", "middle"},
    {"royalWedding_0.csb", "bg5/cake1", "bg5/cake2", "top"},
    {"royalWedding_0.csb", "bg5/cake1", "bg5/texture", "middle"},
    {"royalWedding_0.csb", "bg5/cake1", "bg5/belt", "middle"},
};

class CakeDressing : public GameTest, public ::testing::WithParamInterface<Dressing> {
  protected:
    // The cake base's span on the row at height y: [first, last] opaque x, in steps of `step`.
    std::array<double, 2> span(const Placed& base, double y) const {
        std::array<double, 2> found{1e9, -1e9};
        for (double x = base.box().minX(); x <= base.box().maxX(); x += step) {
            if (base.opaqueAt({x, y})) {
                found = {std::min(found[0], x), std::max(found[1], x)};
            }
        }
        return found;
    }
    double step = 0.5;
};

// The tier a dressing stands on is the cake's row through the dressing's own point: every
// opaque point of the dressing lies on the cake, on a row as wide as that one, and the
// dressing spans most of the tier's width.
TEST_P(CakeDressing, KeepsToTheTierItDresses) {
    const Dressing& dressing = GetParam();
    const std::unique_ptr<engine::Node> root = device.engine().layouts().instance(dressing.layout);
    const auto* baseSprite = dynamic_cast<const engine::Sprite*>(root->findPath(dressing.base));
    const auto* layerSprite = dynamic_cast<const engine::Sprite*>(root->findPath(dressing.layer));
    ASSERT_NE(baseSprite, nullptr);
    ASSERT_NE(layerSprite, nullptr);
    const Placed base(*baseSprite);
    const Placed layer(*layerSprite);
    step = base.box().size.width / 480;
    const std::array<double, 2> tier = span(base, layerSprite->position().y);
    const double tolerance = 2 * step;

    int off = 0;
    double widest = 0;
    for (double y = layer.box().minY(); y <= layer.box().maxY(); y += step) {
        const std::array<double, 2> row = span(base, y);
        const bool sameTier =
            std::abs(row[0] - tier[0]) <= tolerance && std::abs(row[1] - tier[1]) <= tolerance;
        double first = 1e9;
        double last = -1e9;
        for (double x = layer.box().minX(); x <= layer.box().maxX(); x += step) {
            if (!layer.opaqueAt({x, y})) {
                continue;
            }
            first = std::min(first, x);
            last = std::max(last, x);
            if (!sameTier || !base.opaqueAt({x, y})) {
                ++off;
            }
        }
        widest = std::max(widest, last - first);
    }
    EXPECT_EQ(off, 0) << "points of the " << dressing.layer << " off the " << dressing.tier
                      << " tier";
    EXPECT_GE(widest, 0.9 * (tier[1] - tier[0]))
        << "the " << dressing.tier << " tier is " << tier[1] - tier[0] << " wide";
}

INSTANTIATE_TEST_SUITE_P(Layers, CakeDressing, ::testing::ValuesIn(kDressings));

}  // namespace
}  // namespace gametest
