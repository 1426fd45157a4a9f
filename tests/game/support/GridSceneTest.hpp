#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace engine {
class Audio;
class Node;
class ParticleEffect;
class Sprite;
class Timeline;
}  // namespace engine

namespace gametest {

// What a scene with category buttons and an item grid looks like to a test.
struct GridScene {
    // The hub tile that opens it and its class.
    std::string_view tile;
    std::string_view sceneClass;
    // The categories by number, as the scene names their thumbnails (name + "Thumb" + item).
    std::span<const char* const> categories;
    int items = 12;
    int pages = 3;
};

// An activity with an item grid, reached from the hub as a player does, its entrance
// transition over; the player's usual ways through its grid, and read-back by node path.
class GridSceneTest : public GameTest {
  protected:
    explicit GridSceneTest(GridScene scene) : scene_(scene) {}
    void SetUp() override;

    // Waits until the category buttons have come alive (1.5 s after the entrance).
    void buttonsAlive();
    // Taps the category button "btn" + category.
    void openCategory(int category);
    // Opens the category and pages up until the item's thumbnail shows.
    void showItem(int category, int item);
    // Shows the item and taps its thumbnail.
    void choose(int category, int item);
    std::string thumbnail(int category, int item) const;
    // The names of the visible thumbnails, category by category.
    std::vector<std::string> shownThumbnails() const;
    // The thumbnails one page of a category shows, as the grid should show them.
    std::vector<std::string> page(int category, int number, int perPage = 4) const;
    // The colour of the last photo at a point of the layer (the photo shows the layer unshrunk).
    engine::Color4 photoColourAt(engine::Vec2 design) const;

    // Nodes of the running scene by path; a missing one fails the test.
    engine::Node& node(const std::string& path) const;
    engine::Sprite& sprite(const std::string& path) const;
    engine::Timeline& timelineOf(const std::string& path) const;
    engine::ParticleEffect& effect(const std::string& path) const;
    bool visible(const std::string& path) const;
    int opacity(const std::string& path) const;

  private:
    GridScene scene_;
};

// The idle voice lines heard so far: when each started, and which lines there were.
struct IdleLines {
    std::vector<double> times;
    std::set<std::string> lines;
};
IdleLines idleLinesHeard(const engine::Audio& audio, std::string_view folder = "dress-up/speaking/",
                         std::string_view startLine = "dress-up/speaking/start.mp3");

// Fails the test unless the twelve pictures of each folder differ clearly in colour (by at
// least an eighth of the range in one channel), so a photo tells the items apart.
void expectTwelveClearlyDifferent(engine::Engine& engine, std::span<const char* const> folders);

}  // namespace gametest
