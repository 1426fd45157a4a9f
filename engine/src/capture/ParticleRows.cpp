#include "capture/ParticleRows.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "capture/Blend.hpp"

namespace engine::particlerows {

namespace {

// Pixels gathered at a time; a particle's row is seldom longer.
constexpr int kChunk = 64;
// Rows whose ends the fast way works out together, before laying their pixels: their sums
// then overlap, where each row's waited on the last row's pixels.
constexpr int kBand = 16;

// Keeps the steps t in [low, high] for which 0 <= start + t·step <= 1, given 1 / step.
void narrowToUnit(double start, double step, double perStep, double& low, double& high) {
    if (step == 0) {
        if (!(start >= 0 && start <= 1)) {
            high = low - 1;
        }
        return;
    }
    const double atZero = -start * perStep;
    const double atOne = (1 - start) * perStep;
    low = std::max(low, std::min(atZero, atOne));
    high = std::min(high, std::max(atZero, atOne));
}

// A row's pixels inside the picture, [begin, end) counted from the box's first column, and
// where their texels begin, in 16.16 fixed point (uninitialised until found).
struct RowSpan {
    int begin;
    int end;
    std::int64_t x;
    std::int64_t y;
};

// False when the row misses the picture. `across` and `up` are the picture's size in 16.16
// texels: a product scaled by a power of two rounds as it did unscaled, so the bytes stay
// those of scaling after it. Inline: a thousand stars have ten thousand rows.
[[gnu::always_inline]] inline bool spanOf(const ParticlePlace& place, int row, double across,
                                          double up, RowSpan& span) {
    const Vec2 start = place.toUnit.apply({place.firstColumn + 0.5, row + 0.5});
    const double du = place.toUnit.a;
    const double dv = place.toUnit.b;
    double low = 0;
    double high = place.lastColumn - place.firstColumn - 1;
    narrowToUnit(start.x, du, place.perUnitU, low, high);
    narrowToUnit(start.y, dv, place.perUnitV, low, high);
    if (!(low <= high)) {
        return false;
    }
    // 0 <= low <= high here, so a cut towards zero is the floor, without a rounding call.
    const auto lowCut = static_cast<int>(low);
    span.begin = lowCut + (lowCut < low ? 1 : 0);
    span.end = static_cast<int>(high) + 1;
    span.x = static_cast<std::int64_t>((start.x + du * span.begin) * across);
    span.y = static_cast<std::int64_t>((start.y + dv * span.begin) * up);
    return true;
}

// The stored texel (top row first) under a walk's position, clamped into the picture so that
// rounding at an edge reads its last texel.
struct Clamp {
    std::int64_t maxX;
    std::int64_t maxY;
    int width;
    int height;

    Clamp(int w, int h)
        : maxX((static_cast<std::int64_t>(w) << 16) - 1),
          maxY((static_cast<std::int64_t>(h) << 16) - 1),
          width(w),
          height(h) {}

    std::size_t texelAt(std::int64_t x, std::int64_t y) const {
        const auto cx = static_cast<std::size_t>(std::clamp<std::int64_t>(x, 0, maxX) >> 16);
        const auto cy = static_cast<std::size_t>(std::clamp<std::int64_t>(y, 0, maxY) >> 16);
        return (height - 1 - cy) * width + cx;
    }
};

// One row the plain way, [0, count) from `pixel`.
void layTexelRow(std::uint8_t* pixel, int count, TexelWalk walk, const Picture& picture,
                 const ParticleInk& ink) {
    const Clamp clamp(picture.width, picture.height);
    std::uint32_t run[kChunk];
    for (int from = 0; from < count; from += kChunk) {
        const int n = std::min(kChunk, count - from);
        for (int i = 0; i < n; ++i, walk.x += walk.dx, walk.y += walk.dy) {
            std::memcpy(&run[i], picture.texels + clamp.texelAt(walk.x, walk.y) * 4, 4);
        }
        for (int i = 0; i < n;) {
            int j = i + 1;
            while (j < n && run[j] == run[i]) {
                ++j;
            }
            std::uint8_t texel[4];
            std::memcpy(texel, &run[i], 4);
            if (texel[3] != 0) {
                const Color4 source =
                    blending::tinted({texel[0], texel[1], texel[2], texel[3]}, ink.tint);
                std::uint8_t* at = pixel + static_cast<std::size_t>(i) * 4;
                if (ink.additive) {
                    for (int k = i; k < j; ++k, at += 4) {
                        blending::addLight(at, source, ink.opacity);
                    }
                } else {
                    blending::fillRow(at, j - i, source, ink.opacity);
                }
            }
            i = j;
        }
        pixel += static_cast<std::size_t>(n) * 4;
    }
}

}  // namespace

ParticlePlace::ParticlePlace(const Affine& unit, int width, int height, int first, int last)
    : toUnit(unit),
      perUnitU(unit.a == 0 ? 0 : 1 / unit.a),
      perUnitV(unit.b == 0 ? 0 : 1 / unit.b),
      texelStepX(static_cast<std::int64_t>(unit.a * width * 65536.0)),
      texelStepY(static_cast<std::int64_t>(unit.b * height * 65536.0)),
      firstColumn(first),
      lastColumn(last) {}

void layTexelRows(const ParticlePlace& place, const Picture& picture, const ParticleInk& ink,
                  std::uint8_t* rowPixels, std::size_t stride, int fromRow, int toRow) {
    RowSpan span;
    for (int row = fromRow; row < toRow; ++row, rowPixels += stride) {
        if (spanOf(place, row, picture.width * 65536.0, picture.height * 65536.0, span)) {
            std::uint8_t* pixel =
                rowPixels + static_cast<std::size_t>(place.firstColumn + span.begin) * 4;
            layTexelRow(pixel, span.end - span.begin,
                        {span.x, span.y, place.texelStepX, place.texelStepY}, picture, ink);
        }
    }
}

bool PictureTones::read(const Picture& picture) {
    colours_.clear();
    width_ = picture.width;
    height_ = picture.height;
    const std::int64_t texels = static_cast<std::int64_t>(picture.width) * picture.height;
    if (texels <= 0 || texels > kMostTexels) {
        return false;
    }
    const int across = width_ + 2;
    tones_.resize(static_cast<std::size_t>(across * (height_ + 2)));
    std::uint32_t known[kMostTones];
    int tone = 0;
    for (int y = -1; y <= height_; ++y) {
        // Stored rows run from the top; the border's rows and columns repeat the edge's.
        const int row = height_ - 1 - std::clamp(y, 0, height_ - 1);
        for (int x = -1; x <= width_; ++x) {
            const std::uint8_t* c =
                picture.texels + (row * width_ + std::clamp(x, 0, width_ - 1)) * 4;
            std::uint32_t texel;
            std::memcpy(&texel, c, 4);
            if (colours_.empty() || texel != known[tone]) {
                tone = static_cast<int>(std::find(known, known + count(), texel) - known);
                if (tone == count()) {
                    if (tone == kMostTones) {
                        colours_.clear();
                        return false;
                    }
                    known[tone] = texel;
                    colours_.push_back({c[0], c[1], c[2], c[3]});
                }
            }
            tones_[static_cast<std::size_t>((y + 1) * across + x + 1)] =
                static_cast<std::uint8_t>(tone);
        }
    }
    return true;
}

ToneInks::ToneInks(const PictureTones& tones, const ParticleInk& ink)
    : tones_(tones), additive_(ink.additive) {
    for (int tone = 0; tone < tones.count(); ++tone) {
        const Color4 source = blending::tinted(tones.colour(tone), ink.tint);
        if (additive_) {
            // addLight's sums; its alpha stays.
            const auto alpha =
                blending::divideBy255(static_cast<std::uint32_t>(source.a * ink.opacity + 127));
            const auto lit = [alpha](std::uint8_t channel) {
                return static_cast<std::uint32_t>(
                    blending::divideBy255(static_cast<std::uint32_t>(channel * alpha + 127)));
            };
            light_[tone] = lit(source.r) | (lit(source.g) << 8) | (lit(source.b) << 16);
            continue;
        }
        // fillRow's sums, which with an alpha of 0 leave the pixel and with 255 cover it.
        const int alpha = (source.a * ink.opacity + 127) / 255;
        const std::uint8_t channels[4] = {source.r, source.g, source.b, 255};
        std::uint16_t cover[4];
        std::uint16_t keep[4];
        for (int c = 0; c < 4; ++c) {
            cover[c] = static_cast<std::uint16_t>(channels[c] * alpha + 127);
            keep[c] = static_cast<std::uint16_t>(255 - alpha);
        }
        std::memcpy(&over_[tone].cover, cover, sizeof cover);
        std::memcpy(&over_[tone].keep, keep, sizeof keep);
    }
}

// Two pixels' channels in 16-bit lanes: no sum of a lane reaches 65536 (below 255 · 255 + 128,
// and its division's below 65408). Vector registers where the machine has them; the compiler
// splits them where it has not.
using PairLanes = std::uint16_t __attribute__((vector_size(16)));
using PairSums = std::uint64_t __attribute__((vector_size(16)));
using PairBytes = std::uint8_t __attribute__((vector_size(8)));

[[gnu::always_inline]] inline PairBytes overPair(PairBytes pixels, const ToneInks::Over& first,
                                                 const ToneInks::Over& second) {
    const auto cover = reinterpret_cast<PairLanes>(PairSums{first.cover, second.cover});
    const auto keep = reinterpret_cast<PairLanes>(PairSums{first.keep, second.keep});
    const PairLanes sum = cover + __builtin_convertvector(pixels, PairLanes) * keep;
    return __builtin_convertvector((sum + (sum >> 8) + 1) >> 8, PairBytes);
}

// Two pixels at a time, each its texel's sums gathered straight into the lanes: gathering a
// row's sums in memory first, then blending it, stalled on reading back 16 bytes just written
// as two 8-byte halves.
[[gnu::always_inline]] inline void ToneInks::layOver(std::uint8_t* pixel, int count,
                                                     TexelWalk walk) const {
    // A copy: the pixels' bytes may be any object's, as far as the compiler knows.
    const PictureTones::Grid grid = tones_.grid();
    const auto next = [&] {
        const Over& over = over_[grid.at(walk.x >> 16, walk.y >> 16)];
        walk.x += walk.dx;
        walk.y += walk.dy;
        return &over;
    };
    PairBytes pixels{};
    int i = 0;
    for (; i + 1 < count; i += 2, pixel += 8) {
        const Over* first = next();
        const Over* second = next();
        std::memcpy(&pixels, pixel, 8);
        pixels = overPair(pixels, *first, *second);
        std::memcpy(pixel, &pixels, 8);
    }
    if (i < count) {
        const Over* last = next();
        std::memcpy(&pixels, pixel, 4);
        pixels = overPair(pixels, *last, *last);
        std::memcpy(pixel, &pixels, 4);
    }
}

// Each pixel read as a word and its tone's light added a byte at a time, saturating: the low
// seven bits of each byte added, then the top bit and the carry out of it worked out.
[[gnu::always_inline]] inline void ToneInks::layLight(std::uint8_t* pixel, int count,
                                                      TexelWalk walk) const {
    constexpr std::uint32_t kTops = 0x80808080;
    // A copy: the pixels' bytes may be any object's, as far as the compiler knows.
    const PictureTones::Grid grid = tones_.grid();
    for (int i = 0; i < count; ++i, pixel += 4, walk.x += walk.dx, walk.y += walk.dy) {
        const std::uint32_t light = light_[grid.at(walk.x >> 16, walk.y >> 16)];
        std::uint32_t word;
        std::memcpy(&word, pixel, 4);
        const std::uint32_t low = (word & ~kTops) + (light & ~kTops);
        const std::uint32_t carried = ((word & light) | ((word | light) & low)) & kTops;
        word = (low ^ ((word ^ light) & kTops)) | (carried >> 7) * 0xFF;
        std::memcpy(pixel, &word, 4);
    }
}

void ToneInks::layRows(const ParticlePlace& place, std::uint8_t* rowPixels, std::size_t stride,
                       int fromRow, int toRow) const {
    rowPixels += static_cast<std::size_t>(place.firstColumn) * 4;
    RowSpan spans[kBand];
    const double across = tones_.width() * 65536.0;
    const double up = tones_.height() * 65536.0;
    for (int band = fromRow; band < toRow; band += kBand) {
        const int rows = std::min(kBand, toRow - band);
        for (int k = 0; k < rows; ++k) {
            if (!spanOf(place, band + k, across, up, spans[k])) {
                spans[k] = {.begin = 0, .end = 0, .x = 0, .y = 0};
            }
        }
        for (int k = 0; k < rows; ++k, rowPixels += stride) {
            std::uint8_t* pixel = rowPixels + static_cast<std::size_t>(spans[k].begin) * 4;
            const int count = spans[k].end - spans[k].begin;
            const TexelWalk walk{spans[k].x, spans[k].y, place.texelStepX, place.texelStepY};
            additive_ ? layLight(pixel, count, walk) : layOver(pixel, count, walk);
        }
    }
}

}  // namespace engine::particlerows
