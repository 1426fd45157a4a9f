/*
 * Brings a test from launch into an activity with an item grid, then works the grid through node
 * names put together from the scene description. Categories and pages count from 0, items from 1.
 * Node reads go through one lookup that fails the test and throws, so reading the visibility or
 * opacity of a missing node ends the test instead of giving a default. The free functions at the
 * end need no fixture: one gathers idle voice lines, the other compares item pictures by colour.
 */
#include "game/support/GridSceneTest.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/assets/Textures.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

namespace {

// A missing or mistyped node fails the test and ends it.
template <class T>
T& typed(engine::Node& node, const std::string& path, const char* kind) {
    // The pointer form gives null on a mismatch, where a reference cast would throw std::bad_cast
    // without the path.
    auto* found = dynamic_cast<T*>(&node);
    if (!found) {
        ADD_FAILURE() << path << " is not a " << kind;
        throw std::runtime_error(path + " is not a " + kind);
    }
    return *found;
}

}  // namespace

void GridSceneTest::SetUp() {
    GameTest::SetUp();
    toHub();
    // Needs the hub on stage, because the tile is tapped there.
    toActivity(scene_.tile, scene_.sceneClass);
}

void GridSceneTest::buttonsAlive() {
    // Slightly more than the 1.5 s the buttons need, counted from the call, so it belongs straight
    // after SetUp.
    device.advance(1.6);
}

void GridSceneTest::openCategory(int category) {
    device.tap("btn" + std::to_string(category));
}

void GridSceneTest::showItem(int category, int item) {
    openCategory(category);
    // Visibility is tested before each tap: an item on the open page takes no tap, and the default
    // of three pages allows at most three.
    for (int page = 0; page < scene_.pages && !visible(thumbnail(category, item)); ++page) {
        device.tap("up");
    }
    // Tested again because the loop also ends when its taps are used up.
    ASSERT_TRUE(visible(thumbnail(category, item))) << thumbnail(category, item);
}

void GridSceneTest::choose(int category, int item) {
    showItem(category, item);
    device.tap(thumbnail(category, item));
}

std::string GridSceneTest::thumbnail(int category, int item) const {
    // The category must be below the number of categories, as the span does not check it. A
    // category named "Hat" and item 3 give "HatThumb3".
    return std::string(scene_.categories[category]) + "Thumb" + std::to_string(item);
}

std::vector<std::string> GridSceneTest::shownThumbnails() const {
    std::vector<std::string> shown;
    for (std::size_t category = 0; category < scene_.categories.size(); ++category) {
        for (int item = 1; item <= scene_.items; ++item) {
            const std::string name = thumbnail(static_cast<int>(category), item);
            // Hidden thumbnails must exist as nodes too: a name without a node throws here.
            if (visible(name)) {
                shown.push_back(name);
            }
        }
    }
    return shown;
}

std::vector<std::string> GridSceneTest::page(int category, int number, int perPage) const {
    std::vector<std::string> names;
    // Computed from numbers alone, without a look at the scene, so it can serve as the expected
    // value for shownThumbnails. Page 1 with four per page gives items 5 to 8.
    for (int item = perPage * number + 1; item <= perPage * number + perPage; ++item) {
        names.push_back(thumbnail(category, item));
    }
    return names;
}

engine::Color4 GridSceneTest::photoColourAt(engine::Vec2 design) const {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const auto file = device.writableFolder() / "GalleryImageName.png";
    EXPECT_TRUE(engine::readPng(file.string(), width, height, rgba));
    const int x = static_cast<int>(design.x / 960 * width);
    const int y = static_cast<int>((640 - design.y) / 640 * height);
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    // Also catches y = 0, which maps to the row below the last one. The failure is non-fatal and
    // the test goes on with a default colour.
    if (at + 3 >= rgba.size()) {
        ADD_FAILURE() << "outside the photo";
        return {};
    }
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

engine::Node& GridSceneTest::node(const std::string& path) const {
    engine::Node* found = device.node(path);
    if (!found) {
        ADD_FAILURE() << "no node " << path;
        throw std::runtime_error("no node " + path);
    }
    return *found;
}

engine::Sprite& GridSceneTest::sprite(const std::string& path) const {
    // The lookup comes first, so a missing node and a node of the wrong type give different
    // messages.
    return typed<engine::Sprite>(node(path), path, "sprite");
}

engine::ParticleEffect& GridSceneTest::effect(const std::string& path) const {
    return typed<engine::ParticleEffect>(node(path), path, "particle effect");
}

engine::Timeline& GridSceneTest::timelineOf(const std::string& path) const {
    engine::Timeline* timeline = node(path).timeline();
    if (!timeline) {
        ADD_FAILURE() << "no timeline on " << path;
        throw std::runtime_error("no timeline on " + path);
    }
    return *timeline;
}

bool GridSceneTest::visible(const std::string& path) const {
    return node(path).visible();
}

int GridSceneTest::opacity(const std::string& path) const {
    return node(path).opacity();
}

IdleLines idleLinesHeard(const engine::Audio& audio, std::string_view folder,
                         std::string_view startLine) {
    IdleLines heard;
    for (const engine::AudioEvent& event : audio.events()) {
        if (event.kind == engine::AudioEvent::Kind::EffectStarted &&
            event.file.starts_with(folder) && event.file != startLine) {
            // Each start adds a time, while the set keeps a file once: three starts of two files
            // give three times and two lines.
            heard.times.push_back(event.time);
            heard.lines.insert(event.file);
        }
    }
    return heard;
}

void expectTwelveClearlyDifferent(engine::Engine& engine, std::span<const char* const> folders) {
    constexpr int kClearStep = 32;
    auto apart = [](engine::Color4 a, engine::Color4 b) {
        // The largest channel difference decides. Differences of 10, 31 and 0 are too close; 10,
        // 32 and 0 are apart.
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >=
               kClearStep;
    };
    for (const char* folder : folders) {
        std::vector<engine::Color4> colours;
        for (int item = 1; item <= 12; ++item) {
            // Nothing is put between folder and number, so the folder string must bring its own
            // trailing slash.
            const std::string picture = folder + std::to_string(item) + ".png";
            auto texture = engine.textures().get(picture);
            ASSERT_NE(texture, nullptr) << picture;
            colours.push_back(texture->color());
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Starting at i + 1 compares each pair once, 66 pairs for twelve pictures, and never a
            // picture with itself.
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_TRUE(apart(colours[i], colours[j]))
                    << folder << " items " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace gametest
