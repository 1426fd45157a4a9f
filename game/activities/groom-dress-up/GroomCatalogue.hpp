#pragma once

#include <array>

#include "engine/core/Geometry.hpp"
#include "kit/Wardrobe.hpp"

// What the groom can wear: six categories of twelve items, three grid pages of four.
namespace groom {

inline constexpr int kCategoryCount = 6;

// The six categories in their number order (0 crown … 5 shoes); thumbnails are tested in
// this order too.
extern const std::array<WardrobeRow, kCategoryCount> kCatalogue;

// Where the four thumbnails of a page stand, top to bottom.
extern const std::array<engine::Vec2, 4> kGridSlots;

}  // namespace groom
