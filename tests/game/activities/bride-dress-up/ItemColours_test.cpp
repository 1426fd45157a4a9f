// What a photo shows of the items: the pieces of one item (dress top and skirt, both shoes,
// both ear-rings) in the item's one colour, the colour its thumbnail has, and the twelve items
// of a category told apart at a glance on the grid.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Png.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/support/GameHarness.hpp"
#include "game/support/Shots.hpp"

namespace gametest {
namespace {

struct Category {
    int button;          // "btn" + button
    const char* thumb;   // thumbnails are thumb + "Thumb" + item
    const char* folder;  // of the thumbnails
};

const Category kCategories[] = {
    {0, "crown", "dressUp/smallCrown/"},       {1, "dress", "dressUp/smallDress/"},
    {2, "firak", "dressUp/smallFirak/"},       {3, "flower", "dressUp/smallFlowers/"},
    {4, "earRings", "dressUp/smallEarRings/"}, {5, "shoes", "dressUp/smallShoes/"},
};

std::uint32_t rgb(engine::Color4 c) {
    return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// Clearly different: a step of 32 or more in some channel.
bool apart(std::uint32_t a, std::uint32_t b) {
    int widest = 0;
    for (int shift : {16, 8, 0}) {
        widest = std::max(widest, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                           static_cast<int>((b >> shift) & 0xff)));
    }
    return widest >= 32;
}

class ItemColours : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        toActivity("brideDressUp", "GamePlaySceneDressUp");
        device.advance(1.6);  // the category buttons come alive
    }
    bool shown(const std::string& path) const {
        const engine::Node* node = device.node(path);
        return node && node->visible();
    }
    // Opens the category and pages until the item's thumbnail shows.
    void showItem(const Category& category, int item) {
        device.tap("btn" + std::to_string(category.button));
        const std::string thumb = category.thumb + std::string("Thumb") + std::to_string(item);
        for (int page = 0; page < 3 && !shown(thumb); ++page) {
            device.tap("up");
        }
        ASSERT_TRUE(shown(thumb)) << thumb;
    }
    void wear(const Category& category, int item) {
        showItem(category, item);
        device.tap(category.thumb + std::string("Thumb") + std::to_string(item));
        device.advance(0.6);
    }
    std::uint32_t pictureColour(const std::string& picture) const {
        return rgb(device.engine().textures().get(picture)->color());
    }
};

TEST_F(ItemColours, APhotoOfTheStorysBrideShowsEachItemInItsOneColour) {
    // The built-in story's choices.
    const int chosen[] = {6, 3, 12, 10, 4, 1};
    for (const Category& category : kCategories) {
        wear(category, chosen[category.button]);
    }
    // Each piece is looked at where nothing worn over it covers it: a point of its picture,
    // in fractions of its width and height.
    struct Piece {
        const char* node;
        int category;
        engine::Vec2 at{0.5, 0.5};
    };
    const Piece pieces[] = {
        {"crown", 0},    {"upperDress", 1, {0.2, 0.5}}, {"lowerDress", 1},    {"firak", 2},
        {"flower", 3},   {"leftEarRings", 4},           {"rightEarRings", 4}, {"rightShoes", 5},
        {"leftShoe", 5},
    };
    auto where = [&](const Piece& piece) {
        const engine::Node* node = device.node(piece.node);
        const engine::Size size = node->contentSize();
        return node->toWorld({piece.at.x * size.width, piece.at.y * size.height});
    };
    // On the screen each piece shows the colour of its item's thumbnail.
    const engine::Image screen = engine::renderScene(device.engine());
    std::vector<engine::Vec2> inLayer;
    for (const Piece& piece : pieces) {
        const Category& category = kCategories[piece.category];
        const std::string thumbnail =
            category.folder + std::to_string(chosen[category.button]) + ".png";
        EXPECT_EQ(pixelAt(screen, where(piece)), pictureColour(thumbnail))
            << piece.node << " shows in the colour of its thumbnail " << thumbnail;
        // The photo covers the layer, unshrunk.
        inLayer.push_back(device.layer()->toLocal(where(piece)));
    }

    // In the photo (under its faint veil) the pieces of one item still share one colour,
    // and each item has its own.
    device.tap("cameraButton");
    ASSERT_TRUE(device.advanceUntil([&] { return device.engine().capture().pending() == 0; }, 1));
    engine::Image photo;
    const auto file = device.writableFolder() / "GalleryImageName.png";
    ASSERT_TRUE(engine::readPng(file.string(), photo.width, photo.height, photo.rgba));
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        for (std::size_t j = i + 1; j < std::size(pieces); ++j) {
            const std::uint32_t a = pixelAt(photo, inLayer[i]);
            const std::uint32_t b = pixelAt(photo, inLayer[j]);
            if (pieces[i].category == pieces[j].category) {
                EXPECT_EQ(a, b) << pieces[i].node << " and " << pieces[j].node;
            } else {
                EXPECT_NE(a, b) << pieces[i].node << " and " << pieces[j].node;
            }
        }
    }
}

TEST_F(ItemColours, TheTwelveItemsOfACategoryAreToldApartOnTheGrid) {
    for (const Category& category : kCategories) {
        SCOPED_TRACE(category.thumb);
        std::vector<std::uint32_t> seen;
        for (int item = 1; item <= 12; ++item) {
            showItem(category, item);
            const engine::Vec2 at =
                centreOf(category.thumb + std::string("Thumb") + std::to_string(item));
            seen.push_back(pixelAt(engine::renderScene(device.engine()), at));
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                EXPECT_TRUE(apart(seen[i], seen[j])) << "items " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace gametest
