#pragma once

#include <array>

#include "engine/core/Geometry.hpp"
#include "kit/Wardrobe.hpp"

// What the bride can wear, six categories of twelve items on three grid pages of four, and
// the stage she wears it on.
namespace dressup {

inline constexpr int kCategoryCount = 6;

// The six categories in their number order (0 crown … 5 shoes).
extern const std::array<WardrobeRow, kCategoryCount> kCatalogue;

// Where the four thumbnails of a page stand, top to bottom.
inline constexpr std::array<engine::Vec2, 4> kGridSlots = {{
    {155.9, 487.72},
    {157.02, 372.74},
    {153.7, 257.77},
    {151.27, 142.79},
}};

// The bride on her stage, the buttons' panel and the curtains, each with its timeline.
inline constexpr WardrobeDesc kStage{
    .stageLayout = "dressUp.csb",
    .figure = "girl",
    .figureTimeline = "girl1ForDressUp.csb",
    .idle = "see",
    .buttonsTimeline = "dressUpBtns.csb",
    .curtainsTimeline = "curtains.csb",
    .gridSlots = kGridSlots,
};

}  // namespace dressup
