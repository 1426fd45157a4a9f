#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

namespace gametest {

// A dress-up scene as the player reaches it from the hub: its tile, its class, and the
// names its thumbnails carry (category name + "Thumb" + item number), by category number.
struct WardrobeScene {
    const char* tile;
    const char* sceneClass;
    std::array<const char*, 6> categories;
};

// A dress-up scene reached from the hub as a player does, its entrance transition over.
class WardrobeTest : public GameTest {
  protected:
    explicit WardrobeTest(const WardrobeScene& scene) : scene_(scene) {}
    void SetUp() override;

    // Waits until the category buttons have come alive (1.5 s after the entrance).
    void buttonsAlive();
    // Taps the category button "btn" + category.
    void openCategory(int category);
    // Opens the category and pages up until the item's thumbnail shows.
    void showItem(int category, int item);
    // Shows the item and taps its thumbnail.
    void choose(int category, int item);
    // The names of the visible thumbnails, category by category.
    std::vector<std::string> shownThumbnails() const;
    // The thumbnails of one page of a category, as the grid should show them.
    std::vector<std::string> page(int category, int number) const;
    std::string thumbnail(int category, int item) const;

    // The idle voice lines started so far ("dress-up/speaking/" + n + ".mp3"; not the start
    // line): when, and which files.
    struct VoiceLines {
        std::vector<double> times;
        std::set<std::string> files;
    };
    VoiceLines idleLines() const;
    // How long the start line played before the effects were stopped (-1 if never cut).
    double startLinePlayed() const;

    // Runs until the photo in progress is written.
    void finishPhoto();

    // What the node's timeline does: "NAME looped", "NAME once", or "held at FRAME".
    std::string playing(const std::string& path) const;

  private:
    WardrobeScene scene_;
};

}  // namespace gametest
