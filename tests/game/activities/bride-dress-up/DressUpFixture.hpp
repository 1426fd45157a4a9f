#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

namespace gametest {

// The categories by number, as the scene names their thumbnails.
inline constexpr const char* kCategoryNames[] = {"crown",  "dress",    "firak",
                                                 "flower", "earRings", "shoes"};

// The bride dress-up reached from the hub as a player does, its entrance transition over.
class DressUpTest : public GameTest {
  protected:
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
    std::string thumbnail(int category, int item) const;

    engine::Sprite& sprite(const std::string& path) const;
    engine::Timeline& timelineOf(const std::string& path) const;
    bool visible(const std::string& path) const;
};

}  // namespace gametest
