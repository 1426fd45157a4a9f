/*
 * Checks comparePictures on 4 x 3 pictures built in memory, small enough for each expected count
 * to be worked out by hand. The Comparison table feeds one parameterised test that sets each
 * actual picture against plain(100) and looks at the two counts, or at the refusal. A separate
 * test looks at what the counts leave out: where the first difference lies, how large it is, and
 * how the difference picture is coloured.
 */
#include "PictureCompare.hpp"

#include <gtest/gtest.h>

namespace orvelle {
namespace {

// A 4 x 3 picture of one colour.
engine::Image plain(std::uint8_t level) {
    return {4, 3, std::vector<std::uint8_t>(4 * 3 * 4, level)};
}

// The same picture with one channel of the pixel at x, y raised by `by`.
engine::Image touched(int x, int y, std::size_t channel, int by) {
    engine::Image image = plain(100);
    // Pixels lie row after row with four bytes each, so touched(2, 1, 1, 3) changes byte (1 * 4 +
    // 2) * 4 + 1 = 25 from 100 to 103. A `by` above 155 would wrap in the cast.
    image.rgba[static_cast<std::size_t>(y * 4 + x) * 4 + channel] =
        static_cast<std::uint8_t>(100 + by);
    return image;
}

struct Comparison {
    std::string name;
    engine::Image actual;
    int tolerance;
    std::optional<PixelRegion> region;
    long differing;  // -1: refused
    long compared;
};
void PrintTo(const Comparison& comparison, std::ostream* out) {
    *out << comparison.name;
}

class Comparisons : public testing::TestWithParam<Comparison> {};

TEST_P(Comparisons, CountThePixelsBeyondTheToleranceInsideTheRegion) {
    auto result =
        comparePictures(GetParam().actual, plain(100), GetParam().tolerance, GetParam().region);
    // A refusal comes back as a string in place of the counts, so there is nothing further to
    // compare.
    if (GetParam().differing < 0) {
        EXPECT_TRUE(std::holds_alternative<std::string>(result));
        return;
    }
    ASSERT_TRUE(std::holds_alternative<PictureDifference>(result)) << std::get<std::string>(result);
    const auto& difference = std::get<PictureDifference>(result);
    EXPECT_EQ(difference.differing, GetParam().differing);
    EXPECT_EQ(difference.compared, GetParam().compared);
}

// The tolerance is inclusive: a difference of 3 passes under 3, while 4 counts. A region is x, y,
// width, height, so {1, 1, 3, 2} covers 3 * 2 = 6 pixels, and {2, 0, 3, 1} is refused because 2 +
// 3 = 5 passes the width of 4.
INSTANTIATE_TEST_SUITE_P(
    Pictures, Comparisons,
    testing::Values(
        Comparison{"the same", plain(100), 0, std::nullopt, 0, 12},
        Comparison{"one channel off", touched(2, 1, 1, 3), 0, std::nullopt, 1, 12},
        Comparison{"alpha counts", touched(0, 0, 3, 1), 0, std::nullopt, 1, 12},
        Comparison{"within the tolerance", touched(2, 1, 1, 3), 3, std::nullopt, 0, 12},
        Comparison{"beyond it", touched(2, 1, 1, 4), 3, std::nullopt, 1, 12},
        Comparison{"outside the region", touched(3, 2, 0, 50), 0, PixelRegion{0, 0, 2, 2}, 0, 4},
        Comparison{"inside the region", touched(1, 1, 0, 50), 0, PixelRegion{1, 1, 3, 2}, 1, 6},
        Comparison{"another size", engine::Image{3, 3, std::vector<std::uint8_t>(36)}, 0,
                   std::nullopt, -1, 0},
        Comparison{"a region past the edge", plain(100), 0, PixelRegion{2, 0, 3, 1}, -1, 0}));

TEST(PictureCompare, TheDifferenceShowsDifferingPixelsRedAndNamesTheFirst) {
    auto result = comparePictures(touched(3, 1, 2, 90), plain(100), 0);
    const auto& difference = std::get<PictureDifference>(result);
    EXPECT_EQ(difference.firstX, 3);
    EXPECT_EQ(difference.firstY, 1);
    EXPECT_EQ(difference.largest, 90);
    const auto& rgba = difference.picture.rgba;
    const std::size_t red = (1 * 4 + 3) * 4;
    EXPECT_EQ(std::vector<int>(rgba.begin() + red, rgba.begin() + red + 4),
              (std::vector<int>{255, 0, 0, 255}));
    EXPECT_NE(rgba[0], 255) << "an agreeing pixel is not red";
    EXPECT_EQ(rgba[0], rgba[1]) << "an agreeing pixel is grey";
}

}  // namespace
}  // namespace orvelle
