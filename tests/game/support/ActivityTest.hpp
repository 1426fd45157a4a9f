#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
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

// Whether a node stands at `expected`, give or take the rounding of a glide.
::testing::AssertionResult standsAt(const engine::Node& node, engine::Vec2 expected);

// What an activity scene with an item grid is: the hub tile that opens it, its class, and its
// categories as its thumbnails are named (name + "Thumb" + item number), with buttons "btn" + n.
struct ActivityDesc {
    std::string_view tile;
    std::string_view sceneClass;
    std::span<const char* const> categories;
};

// An activity reached from the hub as a player does, its entrance transition over, and the
// player's ways through its grid; a missing node fails the test.
class ActivityTest : public GameTest {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    explicit ActivityTest(ActivityDesc desc) : desc_(desc) {}
    void SetUp() override;

    // Waits until the category buttons have come alive (1.5 s after the entrance).
    void buttonsAlive();
    // Taps the category button "btn" + category.
    void openCategory(int category);
    // Opens the category and pages up until the item's thumbnail shows.
    void showItem(int category, int item);
    std::string thumbnail(int category, int item) const;
    // The visible thumbnails, category by category.
    std::vector<std::string> shownThumbnails() const;
    // The thumbnails of one page of a category, as the grid shows them.
    std::vector<std::string> page(int category, int number) const;

    engine::Sprite& sprite(const std::string& path) const;
    engine::ParticleEffect& effect(const std::string& path) const;
    engine::Timeline& timelineOf(const std::string& path) const;
    bool visible(const std::string& path) const;
    // Expects the twelve item pictures of each folder to differ clearly from one another, so a
    // photo tells the items apart: one channel at least an eighth of its range apart, a step
    // plain to the eye between two flat patches.
    void expectItemsApart(std::initializer_list<const char*> folders) const;
    // The last photo's pixels (0xRRGGBB) at points of the layer; the whole design area is in it.
    std::vector<std::uint32_t> photoPixels(std::initializer_list<engine::Vec2> layerPoints) const;

  private:
    ActivityDesc desc_;
};

}  // namespace gametest
