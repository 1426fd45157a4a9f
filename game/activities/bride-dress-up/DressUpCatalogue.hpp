#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Geometry.hpp"

// What the bride can wear: six categories of twelve items, three grid pages of four.
namespace dressup {

inline constexpr int kCategoryCount = 6;
inline constexpr int kItemCount = 12;
inline constexpr int kPageCount = 3;
inline constexpr int kItemsPerPage = 4;

// One node below `girl` that shows the worn item, and the folder of its pictures.
struct WornPart {
    std::string_view folder;
    // Names from `girl` down, joined by '/'.
    std::string_view path;
};

// One category: where its pictures live, which nodes it dresses and how the bride reacts.
struct CategoryRow {
    std::string_view name;
    std::string_view button;
    std::string_view thumbnailFolder;
    std::string_view previewNode;
    std::string_view previewFolder;
    // One or two worn nodes; an empty path ends the list.
    std::array<WornPart, 2> worn;
    // The stored setting that remembers the choice; empty when it is not remembered.
    std::string_view storedKey;
    engine::Vec2 flightTarget;
    std::string_view reaction;
    double holdSeconds;
    std::string_view voiceLine;
    std::string_view effect;
};

// The six categories in their number order (0 crown … 5 shoes).
extern const std::array<CategoryRow, kCategoryCount> kCatalogue;

// Where the four thumbnails of a page stand, top to bottom.
inline constexpr std::array<engine::Vec2, kItemsPerPage> kGridSlots = {{
    {155.9, 487.72},
    {157.02, 372.74},
    {153.7, 257.77},
    {151.27, 142.79},
}};

// The slot a preview waits in after it has been worn once.
inline constexpr int kPreviewRestSlot = 1;

// folder + item number + ".png"; item numbers start at 1.
std::string itemPicture(std::string_view folder, int item);

// The grid slot of item n, whatever its page.
constexpr int slotOf(int item) {
    return (item - 1) % kItemsPerPage;
}

// The first item number shown on a page.
constexpr int firstItemOf(int page) {
    return kItemsPerPage * page + 1;
}

}  // namespace dressup
