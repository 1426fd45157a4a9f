// A particle's rows laid by its picture's tones give the bytes the plain way gives, texel by
// texel, for every kind of place, ink and picture the renderer meets.
#include "capture/ParticleRows.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "capture/Blend.hpp"

namespace {

using namespace engine::particlerows;
using engine::Affine;
using engine::Color4;

constexpr int kScreen = 48;

struct Case {
    int pictureWidth;
    int pictureHeight;
    int tones;  // distinct texels, the first transparent when there are several
    bool additive;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.pictureWidth << "x" << c.pictureHeight << ", " << c.tones << " tones"
         << (c.additive ? ", added" : ", over");
}

// A picture of `tones` texels scattered at random: transparent, opaque and in between.
std::vector<std::uint8_t> pictureOf(const Case& c, std::mt19937& random) {
    // A lone tone is a plain colour; more begin with transparency.
    std::vector<Color4> palette;
    if (c.tones > 1) {
        palette.push_back({0, 0, 0, 0});
    }
    std::uniform_int_distribution<int> byte(0, 255);
    while (static_cast<int>(palette.size()) < c.tones) {
        const int alpha = palette.size() % 3 == 1 ? 255 : byte(random);
        palette.push_back(
            {static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
             static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(alpha)});
    }
    std::vector<std::uint8_t> texels;
    std::uniform_int_distribution<std::size_t> pick(0, palette.size() - 1);
    for (int i = 0; i < c.pictureWidth * c.pictureHeight; ++i) {
        // Every tone somewhere, then at random.
        const Color4 t = palette[i < c.tones ? static_cast<std::size_t>(i) : pick(random)];
        texels.insert(texels.end(), {t.r, t.g, t.b, t.a});
    }
    return texels;
}

// Pixels to the picture's 0–1 square for a particle `size` pixels across, turned and placed
// anywhere on the small screen (some past its edges), with the box of columns it reaches.
ParticlePlace placeOf(const Case& c, std::mt19937& random, int& firstRow, int& lastRow) {
    std::uniform_real_distribution<double> real(0, 1);
    const double size = 1 + 30 * real(random);
    const double turn = 2 * 3.141592653589793 * real(random);
    const double cx = -8 + (kScreen + 16) * real(random);
    const double cy = -8 + (kScreen + 16) * real(random);
    const double sx = std::cos(turn) / size;
    const double sy = std::sin(turn) / size;
    // Unit coordinates about the centre, turned: u = 0.5 + (x − cx)·sx + (y − cy)·sy, …
    const Affine toUnit{.a = sx,
                        .b = -sy,
                        .c = sy,
                        .d = sx,
                        .tx = 0.5 - cx * sx - cy * sy,
                        .ty = 0.5 + cx * sy - cy * sx};
    const double reach = size * 0.75;
    const auto clampTo = [](double v) { return std::clamp(static_cast<int>(v), 0, kScreen); };
    firstRow = clampTo(std::floor(cy - reach));
    lastRow = clampTo(std::ceil(cy + reach));
    return {toUnit, c.pictureWidth, c.pictureHeight, clampTo(std::floor(cx - reach)),
            clampTo(std::ceil(cx + reach))};
}

class ParticleRowTwins : public ::testing::TestWithParam<Case> {};

TEST_P(ParticleRowTwins, TonesLayTheBytesOfThePlainWay) {
    const Case& c = GetParam();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::size_t stride = kScreen * 4;
    int compared = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::vector<std::uint8_t> texels = pictureOf(c, random);
        const Picture picture{texels.data(), c.pictureWidth, c.pictureHeight};
        PictureTones tones;
        ASSERT_TRUE(tones.read(picture));
        ASSERT_EQ(tones.count(), c.tones);
        int firstRow = 0;
        int lastRow = 0;
        const ParticlePlace place = placeOf(c, random, firstRow, lastRow);
        const ParticleInk ink{
            .tint = {static_cast<std::uint8_t>(byte(random)),
                     static_cast<std::uint8_t>(byte(random)),
                     trial % 4 == 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(byte(random))},
            .opacity = trial % 5 == 0 ? 255 : byte(random),
            .additive = c.additive};
        std::vector<std::uint8_t> plain(stride * kScreen);
        for (std::uint8_t& p : plain) {
            p = static_cast<std::uint8_t>(byte(random));
        }
        std::vector<std::uint8_t> toned = plain;
        const std::vector<std::uint8_t> before = plain;
        layTexelRows(place, picture, ink, plain.data() + stride * firstRow, stride, firstRow,
                     lastRow);
        ToneInks(tones, ink)
            .layRows(place, toned.data() + stride * firstRow, stride, firstRow, lastRow);
        ASSERT_EQ(toned, plain) << "trial " << trial;
        compared += plain != before;
    }
    EXPECT_GT(compared, 100) << "most trials lay some pixels";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ParticleRowTwins,
                         ::testing::Values(Case{32, 32, 2, false}, Case{32, 32, 2, true},
                                           Case{16, 16, 5, false}, Case{12, 7, 3, true},
                                           Case{1, 1, 1, false}, Case{3, 40, 16, false},
                                           Case{64, 64, 16, true}));

TEST(PictureTones, PicturesOfManyTonesOrTexelsAreLeftToThePlainWay) {
    std::vector<std::uint8_t> texels;
    for (int i = 0; i < 17; ++i) {
        texels.insert(texels.end(), {static_cast<std::uint8_t>(i), 0, 0, 255});
    }
    PictureTones tones;
    EXPECT_FALSE(tones.read({texels.data(), 17, 1})) << "17 tones";
    EXPECT_TRUE(tones.read({texels.data(), 16, 1})) << "16 tones";
    EXPECT_EQ(tones.count(), 16);
    const std::vector<std::uint8_t> big(static_cast<std::size_t>(65 * 64) * 4);
    EXPECT_FALSE(tones.read({big.data(), 65, 64})) << "more texels than the fast way reads";
    EXPECT_TRUE(tones.read({big.data(), 64, 64}));
    EXPECT_EQ(tones.count(), 1);
}

// A picture of one colour (a plain square) was laid by blend() and addLight(), whose alpha is
// divided without a division; the tones use the row sums. Both agree because the quick
// division is exact over every sum a blend makes.
TEST(Blending, TheQuickDivisionBy255IsExactOverEverySumOfABlend) {
    for (std::uint32_t x = 0; x <= 255 * 255 + 127; ++x) {
        ASSERT_EQ(engine::blending::divideBy255(x), x / 255) << x;
    }
}

}  // namespace
