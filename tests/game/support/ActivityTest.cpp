/*
 * Carries a test into one activity and gives it the means to look around there: opening
 * categories, paging to an item, finding nodes by path and reading the saved photo. What differs
 * between activities comes from the description in desc_, whose tile and scene class lead the way
 * in and whose category names form the thumbnail names. Categories count from 0 and items from 1.
 * A failed lookup is recorded as a test failure, and where a reference has to be returned it also
 * throws, since there is nothing to refer to.
 */
#include "game/support/ActivityTest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

namespace {

constexpr int kItems = 12;
constexpr int kPerPage = 4;
// Three pages, with items 1 to 4, 5 to 8 and 9 to 12. The division must come out even, or the last
// items would have no page.
constexpr int kPages = kItems / kPerPage;

// Finds a node and casts it to T. A missing node and one of another type fail alike, with T::kKind
// in the message, so T has to provide that name.
template <class T>
T& typedNode(const host::Device& device, const std::string& path) {
    auto* found = dynamic_cast<T*>(device.node(path));
    if (!found) {
        ADD_FAILURE() << "no " << T::kKind << " " << path;
        throw std::runtime_error("no " + std::string(T::kKind) + " " + path);
    }
    return *found;
}

}  // namespace

::testing::AssertionResult standsAt(const engine::Node& node, engine::Vec2 expected) {
    // Each axis is compared on its own with this margin, because positions are sums of doubles and
    // seldom match to the last bit.
    constexpr double kRounding = 1e-6;
    const engine::Vec2 at = node.position();
    if (std::abs(at.x - expected.x) < kRounding && std::abs(at.y - expected.y) < kRounding) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << node.name() << " stands at (" << at.x << ", " << at.y
                                         << "), not (" << expected.x << ", " << expected.y << ")";
}

void ActivityTest::SetUp() {
    GameTest::SetUp();
    // The activity is entered from the hub, so the order of these steps is fixed, and desc_ must
    // be filled in before SetUp() runs.
    toHub();
    toActivity(desc_.tile, desc_.sceneClass);
}

void ActivityTest::buttonsAlive() {
    device.advance(1.6);
}

void ActivityTest::openCategory(int category) {
    device.tap("btn" + std::to_string(category));
}

void ActivityTest::showItem(int category, int item) {
    openCategory(category);
    // Turns pages only until the item shows, three times at most, so a thumbnail that does not
    // appear ends in the failure below instead of an endless loop.
    for (int page = 0; page < kPages && !visible(thumbnail(category, item)); ++page) {
        device.tap("up");
    }
    ASSERT_TRUE(visible(thumbnail(category, item))) << thumbnail(category, item);
}

std::string ActivityTest::thumbnail(int category, int item) const {
    return std::string(desc_.categories[category]) + "Thumb" + std::to_string(item);
}

// Lists category by category and by rising item number within each, the order page() uses too, so
// the two results can be compared directly.
std::vector<std::string> ActivityTest::shownThumbnails() const {
    std::vector<std::string> shown;
    for (int category = 0; category < static_cast<int>(desc_.categories.size()); ++category) {
        for (int item = 1; item <= kItems; ++item) {
            if (visible(thumbnail(category, item))) {
                shown.push_back(thumbnail(category, item));
            }
        }
    }
    return shown;
}

// Pages count from 0: page(0, 1) names items 5 to 8 of the first category. It only builds the
// names and does not look at the screen.
std::vector<std::string> ActivityTest::page(int category, int number) const {
    std::vector<std::string> names;
    for (int item = kPerPage * number + 1; item <= kPerPage * number + kPerPage; ++item) {
        names.push_back(thumbnail(category, item));
    }
    return names;
}

engine::Sprite& ActivityTest::sprite(const std::string& path) const {
    return typedNode<engine::Sprite>(device, path);
}

engine::ParticleEffect& ActivityTest::effect(const std::string& path) const {
    return typedNode<engine::ParticleEffect>(device, path);
}

engine::Timeline& ActivityTest::timelineOf(const std::string& path) const {
    engine::Node* node = device.node(path);
    if (!node || !node->timeline()) {
        ADD_FAILURE() << "no timeline on " << path;
        throw std::runtime_error("no timeline on " + path);
    }
    return *node->timeline();
}

bool ActivityTest::visible(const std::string& path) const {
    const engine::Node* node = device.node(path);
    // A missing node counts as a failure, not just as hidden; otherwise a misspelt path would
    // satisfy a test that expects something to be invisible.
    EXPECT_NE(node, nullptr) << "no node " << path;
    return node && node->visible();
}

void ActivityTest::expectItemsApart(std::initializer_list<const char*> folders) const {
    constexpr int kClearStep = 32;
    // Two colours are apart if one channel differs by 32 or more. Differences of 10, 31 and 0 are
    // too close, while 0, 32 and 0 are enough.
    auto apart = [](engine::Color4 a, engine::Color4 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >=
               kClearStep;
    };
    for (const char* folder : folders) {
        std::vector<engine::Color4> colours;
        for (int item = 1; item <= kItems; ++item) {
            const std::string picture = folder + std::to_string(item) + ".png";
            auto texture = device.engine().textures().get(picture);
            ASSERT_NE(texture, nullptr) << picture;
            colours.push_back(texture->color());
        }
        // Compares each pair once, 66 pairs for the 12 items of a folder.
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_TRUE(apart(colours[i], colours[j]))
                    << folder << " items " << i + 1 << " and " << j + 1;
            }
        }
    }
}

std::vector<std::uint32_t> ActivityTest::photoPixels(
    std::initializer_list<engine::Vec2> layerPoints) const {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const auto file = device.writableFolder() / "GalleryImageName.png";
    EXPECT_TRUE(engine::readPng(file.string(), width, height, rgba)) << file;
    std::vector<std::uint32_t> pixels;
    for (engine::Vec2 point : layerPoints) {
        const int x = static_cast<int>(point.x / 960 * width);
        // Layer points lie on 960 by 640 with y pointing up, while the rows of the picture run
        // from the top, so y is turned over. In a picture of 960 by 640 the point (480, 160) is
        // column 480, row 480, and its bytes start at 1845120.
        const int y = static_cast<int>((640 - point.y) / 640 * height);
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        // Packs red, green and blue into one number as 0xRRGGBB and leaves out alpha. A point past
        // the end of the data, such as one with y = 0, gives 0, which looks the same as black.
        pixels.push_back(at + 3 < rgba.size() ? rgba[at] << 16 | rgba[at + 1] << 8 | rgba[at + 2]
                                              : 0);
    }
    return pixels;
}

}  // namespace gametest
