// The groom as the package draws him, and the panel beside him: the crown sits on his hair,
// his own hair stays under the front hair, the sleeves keep to the shirt in every pose, the
// category panel stands clear of the window's drapes and of the button column, and each
// category button carries its own category's symbol.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"
#include "game/support/Drawn.hpp"

namespace gametest {
namespace {

using GroomFigure = GroomTest;

TEST_F(GroomFigure, TheCrownSitsOnHisHairWithOrWithoutTheFrontHair) {
    const engine::Sprite& crown = sprite("hairBone/crown");
    const engine::Rect drawn = drawnBox(crown);
    // Along the crown's lower edge, one point under it.
    const double under = drawn.minY() - 1;
    int along = 0;
    std::vector<double> bareOwn, bareFront;
    for (double x = drawn.minX() + 0.5; x < drawn.maxX(); x += 1) {
        if (!drawsAt(crown, {x, drawn.minY() + 0.5})) {
            continue;
        }
        ++along;
        if (!drawsAt(sprite("hairBone/ownHair"), {x, under})) {
            bareOwn.push_back(x);
        }
        if (!drawsAt(sprite("hairBone/hair"), {x, under})) {
            bareFront.push_back(x);
        }
    }
    EXPECT_GT(along, 20) << "the crown's lower edge";
    EXPECT_TRUE(bareOwn.empty()) << bareOwn.size() << " points of the edge over no hair of his";
    EXPECT_TRUE(bareFront.empty()) << bareFront.size() << " points of the edge over no front hair";
}

TEST_F(GroomFigure, HisOwnHairStaysUnderTheFrontHair) {
    const engine::Sprite& own = sprite("hairBone/ownHair");
    const engine::Sprite& front = sprite("hairBone/hair");
    const engine::Rect drawn = drawnBox(own);
    int inside = 0;
    int peeking = 0;
    for (double y = drawn.minY() + 0.25; y < drawn.maxY(); y += 0.5) {
        for (double x = drawn.minX() + 0.25; x < drawn.maxX(); x += 0.5) {
            if (drawsAt(own, {x, y})) {
                ++(drawsAt(front, {x, y}) ? inside : peeking);
            }
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(peeking, 0) << "points of his own hair outside the front hair";
}

// The upper sleeves overlap the shirt's body by at least this much across, in every frame.
constexpr double kSeam = 2.0;

class GroomPoses : public GroomTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GroomPoses, TheUpperSleevesStayOnTheShirtThroughout) {
    engine::Timeline& boy = timelineOf("boy");
    const engine::TimelineAnimation* animation = boy.data().animation(GetParam());
    ASSERT_NE(animation, nullptr);
    for (int frame = animation->start; frame <= animation->end; ++frame) {
        boy.holdAt(frame);
        const engine::Rect shirt = drawnBox(sprite("upperDressBone/upperDress"));
        for (const char* sleeve : {"rightArmBone/rightSleve", "leftArmBone/leftSleve"}) {
            const engine::Rect box = drawnBox(sprite(sleeve));
            const double across =
                std::min(box.maxX(), shirt.maxX()) - std::max(box.minX(), shirt.minX());
            EXPECT_GE(across, kSeam) << sleeve << " at frame " << frame;
            EXPECT_LE(box.minY(), shirt.maxY()) << sleeve << " at frame " << frame;
            EXPECT_GE(box.maxY(), shirt.minY()) << sleeve << " at frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAnimation, GroomPoses,
                         ::testing::Values("breathing", "dance", "bow", "wave"));

TEST_F(GroomFigure, ThePanelStandsClearOfTheDrapesAsTheySwayAndOfTheColumn) {
    buttonsAlive();
    std::vector<std::string> panel = {"girlBtns/panel"};
    for (int i = 0; i < 6; ++i) {
        panel.push_back("girlBtns/btn" + std::to_string(i));
    }
    for (const char* column : {"homeButton", "cameraButton", "soundItem", "nextButton"}) {
        for (const std::string& part : panel) {
            EXPECT_FALSE(drawnBox(sprite(part)).intersects(drawnBox(sprite(column))))
                << part << " / " << column;
        }
    }
    engine::Timeline& curtains = timelineOf("curtains");
    const engine::TimelineAnimation* sway = curtains.data().animation("curtainsAni");
    ASSERT_NE(sway, nullptr);
    for (int frame = sway->start; frame <= sway->end; ++frame) {
        curtains.holdAt(frame);
        for (const char* drape : {"curtains/leftDrape", "curtains/rightDrape"}) {
            const engine::Rect box = drawnBox(sprite(drape));
            for (const std::string& part : panel) {
                EXPECT_FALSE(box.intersects(drawnBox(sprite(part))))
                    << part << " / " << drape << " at frame " << frame;
            }
        }
    }
}

// Which cells of a 24 × 24 grid over the picture it draws: its outline, whatever its size.
std::vector<bool> outline(const engine::Sprite& sprite) {
    constexpr int kCells = 24;
    std::vector<bool> cells;
    const engine::Texture& texture = *sprite.texture();
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            cells.push_back(texture.sample((column + 0.5) / kCells, (row + 0.5) / kCells).a > 0);
        }
    }
    return cells;
}

// How alike two outlines are: the cells both draw among the cells either draws.
double likeness(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

// A button's symbol looks like the items of its own category more than like any other
// category's, so no two buttons look alike and each says what it opens.
TEST_F(GroomFigure, EachCategoryButtonCarriesItsOwnCategorysSymbol) {
    buttonsAlive();
    std::vector<std::vector<bool>> items;
    for (int c = 0; c < 6; ++c) {
        items.push_back(outline(sprite(thumbnail(c, 1))));
    }
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE("button " + std::to_string(c));
        const std::string button = "girlBtns/btn" + std::to_string(c);
        const engine::Node* symbolNode = device.node(button + "/icon");
        ASSERT_NE(symbolNode, nullptr) << "the button carries no symbol";
        const engine::Sprite& symbol = sprite(button + "/icon");
        const engine::Rect on = drawnBox(sprite(button));
        const engine::Rect drawn = drawnBox(symbol);
        EXPECT_TRUE(on.minX() <= drawn.minX() && drawn.maxX() <= on.maxX() &&
                    on.minY() <= drawn.minY() && drawn.maxY() <= on.maxY())
            << "the symbol is drawn on its button";
        const std::vector<bool> shape = outline(symbol);
        const double own = likeness(shape, items[c]);
        EXPECT_GT(own, 0.8);
        for (int other = 0; other < 6; ++other) {
            if (other != c) {
                EXPECT_GT(own, likeness(shape, items[other])) << "like category " << other;
            }
        }
    }
}

}  // namespace
}  // namespace gametest
