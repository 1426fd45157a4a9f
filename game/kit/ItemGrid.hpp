#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/core/Held.hpp"
#include "engine/scene/Sprite.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

// The paged grid of item thumbnails: every category's items on pages of one slot each, a
// panel, two pager arrows, and the page kept when the category changes.

// One category of the grid; its thumbnails are named name + "Thumb" + item number.
struct GridCategory {
    std::string_view name = {};
    std::string_view thumbnailFolder = {};
};

struct GridDesc {
    std::span<const GridCategory> categories = {};
    // Where a page's thumbnails stand, top to bottom; one page holds one item per slot.
    std::span<const engine::Vec2> slots = {};
    int itemCount = 12;
    // The panel and the arrows, children of the stage layout.
    std::string_view panel = "itemsGrid";
    std::string_view up = "up";
    std::string_view down = "down";
};

// A thumbnail that was hit: its category and 1-based item number.
struct GridPick {
    int category = 0;
    int item = 1;
};

// folder + item number + ".png"; item numbers start at 1.
std::string itemPicture(std::string_view folder, int item);

class ItemGrid {
  public:
    // Creates the hidden thumbnails in their slots and finds the panel and arrows in `stage`.
    // The descriptor's tables must outlive the grid.
    ItemGrid(engine::Engine& engine, engine::Node& stage, GridDesc desc);

    // Adds every thumbnail to `layer` (category by category); the grid observes them from then
    // on, for as long as the layer lives.
    void addTo(engine::Node& layer, int depth);

    // Shows the panel, the arrows and the current page of `selectedCategory`; every other
    // thumbnail is hidden.
    void show();
    // Hides the panel, the arrows and every thumbnail.
    void hide();
    // Pages on a visible arrow under `at` ("up" forwards, "down" back, both wrapping) and
    // answers whether an arrow took the touch. Showing the new page is the caller's.
    bool turnPage(engine::Vec2 at);
    // The first visible thumbnail under `at`, items 1 … n in turn and, for each item, the
    // categories in `order` (all in number order when empty).
    std::optional<GridPick> pick(engine::Vec2 at, std::span<const int> order = {}) const;
    // The visible thumbnail under `at` that is drawn over the others there: thumbnails share
    // one depth and are drawn in the order addTo adds them, so the last of them that is hit.
    // For a grid whose thumbnails can show outside their page (one coming back from a drag).
    std::optional<GridPick> frontmost(engine::Vec2 at) const;

    engine::Sprite& thumbnail(int category, int item) const;
    // Where slot `index` stands (0 is the top).
    engine::Vec2 slot(int index) const;
    // The slot of item n, whatever its page.
    engine::Vec2 slotOf(int item) const;
    int pageCount() const;

    int selectedCategory = 0;
    int gridPage = 0;

  private:
    void hideThumbnails();

    GridDesc desc_;
    engine::Node* panel_ = nullptr;
    engine::Node* up_ = nullptr;
    engine::Node* down_ = nullptr;
    // By category, then item − 1.
    std::vector<std::vector<engine::Held<engine::Sprite>>> thumbnails_;
};
