#pragma once

// A particle laid on the screen a row at a time: the pixels whose centres fall inside its
// picture, found from where each row crosses the picture's edges, their texels read in 16.16
// fixed point and laid over the pixels or adding their light. Particles are many and a few
// pixels across: settling each short row's ends exactly, as sprites do, made a thousand small
// stars cost 1.8 ms rather than 1.0.
// Two ways that give the same bytes: the plain one works from the texels as they come; the
// fast one from a picture of few tones, each tone's sums worked out once per particle rather
// than once per run of pixels, and laid without a branch, two pixels at a time in 16-bit
// vector lanes, from a tone map with a border in place of clamps, each row's ends inline.
// Measured beside the frame without particles, medians of five in the same run, on a machine
// shared with other builds (load 1–5): a thousand stars at 960×640 went from about +0.77 ms to
// +0.48 ms (of which the renderer's bands of rows gave some 0.03 ms), the drag's trail from
// about +52 µs a frame to +36 µs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine::particlerows {

// Where a row reads the picture: the texel coordinates of a pixel in 16.16 fixed point, and
// their step from one pixel to the next.
struct TexelWalk {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
};

// A picture's texels, RGBA, top row first.
struct Picture {
    const std::uint8_t* texels = nullptr;
    int width = 0;
    int height = 0;
};

// Where a particle lies on the screen: pixel coordinates straight to its picture's 0–1
// square, the inverse of its steps along a row and its steps in texels (worked out once, not
// on each of its short rows), and the columns of its box, [firstColumn, lastColumn).
struct ParticlePlace {
    Affine toUnit;
    double perUnitU = 0;
    double perUnitV = 0;
    std::int64_t texelStepX = 0;
    std::int64_t texelStepY = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    ParticlePlace() = default;
    ParticlePlace(const Affine& toUnit, int width, int height, int firstColumn, int lastColumn);
};

// How a particle lays its picture: tinted, at an opacity of 0–255, over or added.
struct ParticleInk {
    Color3 tint;
    int opacity = 255;
    bool additive = false;
};

// The rows [fromRow, toRow) of a particle laid the plain way: each row's texels gathered, then
// laid in runs of one texel, each as a row of one colour. `rowPixels` is row fromRow of the
// image, from its first column; rows are `stride` bytes apart.
void layTexelRows(const ParticlePlace& place, const Picture& picture, const ParticleInk& ink,
                  std::uint8_t* rowPixels, std::size_t stride, int fromRow, int toRow);

// A picture as the tone of each texel, when it has few distinct texels (as the package's
// shapes do, a tone or two over transparency).
class PictureTones {
  public:
    static constexpr int kMostTones = 16;
    // Past this many texels a picture is left to the plain way: reading it each frame would
    // cost more than it saves.
    static constexpr int kMostTexels = 64 * 64;

    // Reads the picture's tones, in the memory of the last reading; false when it has more
    // texels or tones than the fast way takes.
    bool read(const Picture& picture);
    int count() const { return static_cast<int>(colours_.size()); }
    Color4 colour(int tone) const { return colours_[static_cast<std::size_t>(tone)]; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The tone of each texel, at column x and row y counted from the bottom left, for x in
    // [-1, width] and y in [-1, height]: the picture with a border that repeats its edges, so
    // that a walk's rounding past an edge reads the edge's texel without a clamp.
    struct Grid {
        const std::uint8_t* origin;
        std::int64_t across;
        std::uint8_t at(std::int64_t x, std::int64_t y) const { return origin[y * across + x]; }
    };
    Grid grid() const { return {tones_.data() + width_ + 3, width_ + 2}; }

  private:
    std::vector<Color4> colours_;
    // Bottom row first, with the border.
    std::vector<std::uint8_t> tones_;
    int width_ = 0;
    int height_ = 0;
};

// The fast way: one particle's sums for each tone of its picture, so that a pixel is its
// texel's tone looked up and one blend without a branch. A transparent tone's sums leave the
// pixel as it is and an opaque one's cover it: the bytes of the plain way's skips and fills.
class ToneInks {
  public:
    // Over: a channel becomes (cover + channel · keep) / 255, its four sums in 16-bit lanes.
    struct Over {
        std::uint64_t cover;
        std::uint64_t keep;
    };
    // A row's walk drifts from the exact texel by less than a 65536th of one for each pixel
    // it steps: across a box narrower than this it never strays past the border of tones.
    static constexpr int kWidestBox = 32768;

    ToneInks(const PictureTones& tones, const ParticleInk& ink);
    // As layTexelRows, for a particle drawn with these tones whose box is narrower than
    // kWidestBox.
    void layRows(const ParticlePlace& place, std::uint8_t* rowPixels, std::size_t stride,
                 int fromRow, int toRow) const;

  private:
    // `count` pixels from `pixel` on, their texels along `walk`.
    void layOver(std::uint8_t* pixel, int count, TexelWalk walk) const;
    void layLight(std::uint8_t* pixel, int count, TexelWalk walk) const;

    const PictureTones& tones_;
    bool additive_;
    // Only the picture's tones are set: a particle's inks are made for each band of rows it
    // crosses.
    Over over_[PictureTones::kMostTones];
    // Added: each channel's light, as a 32-bit word, added to the pixel's with saturation.
    std::uint32_t light_[PictureTones::kMostTones];
};

}  // namespace engine::particlerows
