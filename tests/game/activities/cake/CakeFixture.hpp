#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
class Timeline;
}  // namespace engine

namespace gametest {

// The cake categories by number, as the scene names their thumbnails, and their drag copies.
inline constexpr const char* kCakeCategories[] = {"cakeBase", "knife",      "belt",
                                                  "flower",   "decoration", "texture"};
inline constexpr const char* kDragCopies[] = {"selecCake2",  "selecKnife",      "selecBelt",
                                              "selecFlower", "selecDecoration", "selecTexture"};
// The keys the cake stores, in category order.
inline constexpr const char* kCakeKeys[] = {"cake1",  "cake2",      "belt",
                                            "flower", "decoration", "texture"};

// Whether a node stands at `expected`, give or take the rounding of a glide.
::testing::AssertionResult standsAt(const engine::Node& node, engine::Vec2 expected);

// The cake scene reached from the hub as a player does, its entrance transition over.
class CakeTest : public GameTest {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override;

    // Waits until the category buttons have come alive (1.5 s after the entrance).
    void buttonsAlive();
    // Taps the category button "btn" + category.
    void openCategory(int category);
    // Opens the category and pages up until the item's thumbnail shows.
    void showItem(int category, int item);
    // Shows the item and puts the finger down on its thumbnail; the finger stays down.
    void pickUp(int category, int item);
    // Picks the item up, drags it onto the cake and lifts the finger.
    void place(int category, int item);
    // `count` moves of the finger over the cake, a little to and fro.
    void rubOnCake(int count);

    // A point of the cake's drop zone, and one between the cake and the grid.
    engine::Vec2 onCake() const;
    engine::Vec2 shortOfCake() const;
    // A point of the layer (design space) as the finger touches it.
    engine::Vec2 world(engine::Vec2 layerPoint) const;

    std::string thumbnail(int category, int item) const;
    // The visible thumbnails, category by category.
    std::vector<std::string> shownThumbnails() const;
    // The cake keys written since the journal entry `mark`, as "key=value".
    std::vector<std::string> cakeWritesSince(std::size_t mark) const;

    engine::Sprite& sprite(const std::string& path) const;
    engine::ParticleEffect& effect(const std::string& path) const;
    engine::Timeline& timelineOf(const std::string& path) const;
    bool visible(const std::string& path) const;
    std::size_t pendingPhotos() const;
};

}  // namespace gametest
