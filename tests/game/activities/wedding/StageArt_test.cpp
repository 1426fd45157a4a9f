// The wedding's pictures say what they are and stand where they belong: each category
// button carries a symbol of its own, the carpet is an aisle up to the gate, the far
// carriage drives behind the stage, the bride's veil hangs from her hair, the knife rests on
// the table clear of her skirt, and the worn rings go where the hands go.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"
#include "game/support/Shots.hpp"

namespace gametest {
namespace {

constexpr int kGrid = 24;

// The cells of a grid over the picture that are near white: a button's symbol.
std::vector<bool> whiteCells(const engine::Texture& picture) {
    std::vector<bool> cells;
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const engine::Color4 c = picture.sample((column + 0.5) / kGrid, (row + 0.5) / kGrid);
            cells.push_back(c.a > 200 && std::min({c.r, c.g, c.b}) > 230);
        }
    }
    return cells;
}

// The share of a picture's row at height v (0 bottom, 1 top) that is drawn.
double drawnWidth(const engine::Texture& picture, double v) {
    int drawn = 0;
    for (int column = 0; column < kGrid; ++column) {
        drawn += picture.sample((column + 0.5) / kGrid, v).a > 128 ? 1 : 0;
    }
    return static_cast<double>(drawn) / kGrid;
}

std::uint32_t rgb(engine::Color4 c) {
    return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

class StageArt : public WeddingTest {
  protected:
    std::shared_ptr<const engine::Texture> picture(const std::string& file) const {
        auto found = device.engine().textures().get(file);
        EXPECT_NE(found, nullptr) << file;
        return found;
    }
    // A node's box in the layer's space.
    engine::Rect layerBox(std::string_view path) const {
        const engine::Node& at = node(path);
        const engine::Affine toLayer =
            device.layer()->toWorldTransform().inverse().after(at.toWorldTransform());
        return toLayer.applyToRect({{0, 0}, at.contentSize()});
    }
    engine::Vec2 layerPoint(std::string_view path) const {
        return device.layer()->toLocal(node(path).toWorld({0, 0}));
    }
    // The centres, in the layer, of the sprites showing `file` on screen: shown themselves and
    // under shown parents, their centre in the design area.
    std::vector<engine::Vec2> shown(const engine::Node& from, const std::string& file) const {
        std::vector<engine::Vec2> found;
        for (const auto& child : from.children()) {
            if (!child->visible()) {
                continue;
            }
            const auto* picture = dynamic_cast<const engine::Sprite*>(child.get());
            if (picture && picture->picture() == file) {
                const engine::Size size = picture->contentSize();
                const engine::Vec2 centre =
                    device.layer()->toLocal(picture->toWorld({size.width / 2, size.height / 2}));
                if (engine::Rect{{0, 0}, {960, 640}}.contains(centre)) {
                    found.push_back(centre);
                }
            }
            const std::vector<engine::Vec2> below = shown(*child, file);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
};

TEST_F(StageArt, EachCategoryButtonCarriesASymbolOfItsOwn) {
    std::vector<std::vector<bool>> symbols;
    for (int button = 0; button < 3; ++button) {
        const auto tile = picture(sprite("btns/btn" + std::to_string(button)).picture());
        ASSERT_NE(tile, nullptr);
        symbols.push_back(whiteCells(*tile));
        const auto marked = std::count(symbols.back().begin(), symbols.back().end(), true);
        EXPECT_GE(marked, kGrid * kGrid / 10) << "button " << button << " carries a symbol";
    }
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        for (std::size_t j = i + 1; j < symbols.size(); ++j) {
            std::size_t differ = 0;
            for (std::size_t cell = 0; cell < symbols[i].size(); ++cell) {
                differ += symbols[i][cell] != symbols[j][cell] ? 1 : 0;
            }
            EXPECT_GE(differ, symbols[i].size() / 10) << "buttons " << i << " and " << j;
        }
    }
}

TEST_F(StageArt, TheCarpetIsAnAisleFromTheFrontUpToTheGate) {
    const auto carpet = picture("stage/carpet/1.png");
    ASSERT_NE(carpet, nullptr);
    EXPECT_LT(drawnWidth(*carpet, 0.9), 0.7 * drawnWidth(*carpet, 0.1)) << "it narrows away";
    decorate();
    apply(0, 1);
    device.advance(0.9);
    const engine::Rect aisle = node("bg/carpet").boundingBox();
    EXPECT_LE(aisle.minY(), 0);
    EXPECT_GE(aisle.maxY(), node("bg/door").boundingBox().minY()) << "it reaches the gate";
}

TEST_F(StageArt, TheFarCarriageDrivesBehindThePillars) {
    decorationOpen();
    apply(1, 1);
    device.advance(0.9);
    decorate();
    const std::size_t mark = journalMark();
    act(Stage::Confirm);
    waitForStage(armedName(Stage::Carriage), mark);
    // Where the far carriage's horse and the right-hand column of the pillars meet.
    const engine::Vec2 both = device.layer()->toWorld({720, 350});
    const auto pillar = picture("stage/pillar/1.png");
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pixelAt(engine::renderScene(device.engine()), both), rgb(pillar->color()));
}

TEST_F(StageArt, TheBridesVeilHangsFromHerHair) {
    const std::string head = "bg5/charWedding/centreBone_0/faceBone/backHairBone/";
    const engine::Rect veil = node(head + "firak").boundingBox();
    const engine::Rect hair = node(head + "backHair").boundingBox();
    EXPECT_GT(veil.maxY(), hair.minY() + hair.size.height / 4) << "its top is in her hair";
    EXPECT_GT(veil.centre().x, hair.minX());
    EXPECT_LT(veil.centre().x, hair.maxX());
}

TEST_F(StageArt, TheKnifeRestsOnTheTableClearOfTheBridesSkirt) {
    playTo(Stage::FirstCut);
    const engine::Rect knife = layerBox("knife");
    EXPECT_FALSE(
        knife.intersects(layerBox("bg5/charWedding/centreBone_0/lowerDressBone/lowerDress")));
    EXPECT_TRUE(knife.intersects(layerBox("bg5/cakeTable")));
    EXPECT_TRUE(knife.intersects(layerBox("hintHand"))) << "the hand points at it";
}

struct WornRing {
    const char* picture;
    const char* hand;
};

void PrintTo(const WornRing& ring, std::ostream* out) {
    *out << ring.picture;
}

const WornRing kWornRings[] = {
    {"wedding/ring1.png", "bg5/charWedding/centreBone_0/rightArmBone/rightArmBone1/rightHandBone"},
    {"wedding/ring2.png", "bg5/charWedding/centreBone/leftArmBone/leftArmBone1/leftHandBone"},
};

class EveryWornRing : public StageArt, public ::testing::WithParamInterface<WornRing> {};

TEST_P(EveryWornRing, GoesWhereItsHandGoesWhileTheCoupleEat) {
    const WornRing& ring = GetParam();
    playTo(Stage::SecondCut);
    const std::size_t mark = journalMark();
    act(Stage::SecondCut);
    waitForStage("eating", mark);
    // The 6.7 s of eating, a quarter of a second apart.
    for (int step = 0; step < 27; ++step) {
        const std::vector<engine::Vec2> seen = shown(*device.layer(), ring.picture);
        ASSERT_EQ(seen.size(), 1u) << "one ring shown, " << step * 0.25 << " s in";
        const engine::Vec2 off = seen.front() - layerPoint(ring.hand);
        EXPECT_LT(std::hypot(off.x, off.y), 20) << step * 0.25 << " s in";
        device.advance(0.25);
    }
}

INSTANTIATE_TEST_SUITE_P(Ceremony, EveryWornRing, ::testing::ValuesIn(kWornRings));

}  // namespace
}  // namespace gametest
