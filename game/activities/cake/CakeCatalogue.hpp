#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Geometry.hpp"

// What the cake is made of: six kinds of parts of twelve items each, three grid pages of four,
// and where each part lands on the cake.
namespace cake {

inline constexpr int kCategoryCount = 6;

// The category numbers: the index of the category button ("btn" + number) and of the rows below.
enum Category : int { CakeBase, Knife, Belt, Flower, Decoration, Texture };

// One kind of part: its pictures, the cake layer it dresses, its drag copy, its stored key and
// how it is placed.
struct CategoryRow {
    // Thumbnails are named name + "Thumb" + item number.
    std::string_view name;
    std::string_view button;
    std::string_view thumbnailFolder;
    std::string_view fullFolder;
    // The layer on the cake that shows the placed part (the knife's fades in over "cake2").
    std::string_view layer;
    std::string_view dragCopy;
    // Remembers the last part of this kind placed (a CakeChoice).
    std::string_view storedKey;
    // Where the drag copy glides in 0.2 s when the part is placed.
    engine::Vec2 target;
    // The copy's scale once it is back at rest; none: left as it is.
    std::optional<double> restingScale;
    // Started one after the other once the part is on the cake.
    std::string_view voiceLine;
    std::string_view effect;
};

// The six kinds in their number order (0 cake base … 5 texture).
extern const std::array<CategoryRow, kCategoryCount> kCategories;

// Where the four thumbnails of a page stand, top to bottom.
inline constexpr std::array<engine::Vec2, 4> kGridSlots = {{
    {805.79, 504.73},
    {805.87, 392.93},
    {803.09, 281.13},
    {807.67, 169.33},
}};

// Where a copy released short of the cake glides back to: the middle of the grid.
inline constexpr engine::Vec2 kReturnPoint{816, 326};
// Where a flower taken off the cake and let go elsewhere goes back to.
inline constexpr engine::Vec2 kFlowerRestPoint{481.65, 286.29};
// The frosting's opacity at which the next rub completes it.
inline constexpr int kFrostingDone = 210;

}  // namespace cake
