#include "capture/ParticleRows.hpp"

#include <algorithm>
#include <cstring>

#include "capture/Blend.hpp"

namespace engine::particlerows {

namespace {

// Pixels gathered at a time; a particle's row is seldom longer.
constexpr int kChunk = 64;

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
// the walk of their texels from begin.
struct RowSpan {
    int begin = 0;
    int end = 0;
    TexelWalk walk;
};

// False when the row misses the picture.
bool spanOf(const ParticlePlace& place, int row, int width, int height, RowSpan& span) {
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
    span.walk = {.x = static_cast<std::int64_t>((start.x + du * span.begin) * width * 65536.0),
                 .y = static_cast<std::int64_t>((start.y + dv * span.begin) * height * 65536.0),
                 .dx = place.texelStepX,
                 .dy = place.texelStepY};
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
        if (spanOf(place, row, picture.width, picture.height, span)) {
            std::uint8_t* pixel =
                rowPixels + static_cast<std::size_t>(place.firstColumn + span.begin) * 4;
            layTexelRow(pixel, span.end - span.begin, span.walk, picture, ink);
        }
    }
}

bool PictureTones::read(const Picture& picture) {
    colours_.clear();
    tones_.clear();
    width_ = picture.width;
    height_ = picture.height;
    const long texels = static_cast<long>(picture.width) * picture.height;
    if (texels <= 0 || texels > kMostTexels) {
        return false;
    }
    tones_.resize(static_cast<std::size_t>(texels));
    std::uint32_t known[kMostTones];
    int tone = 0;
    for (long i = 0; i < texels; ++i) {
        std::uint32_t texel;
        std::memcpy(&texel, picture.texels + i * 4, 4);
        if (colours_.empty() || texel != known[tone]) {
            tone = static_cast<int>(std::find(known, known + count(), texel) - known);
            if (tone == count()) {
                if (tone == kMostTones) {
                    colours_.clear();
                    return false;
                }
                known[tone] = texel;
                const std::uint8_t* c = picture.texels + i * 4;
                colours_.push_back({c[0], c[1], c[2], c[3]});
            }
        }
        tones_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(tone);
    }
    return true;
}

ToneInks::ToneInks(const PictureTones& tones, const ParticleInk& ink)
    : tones_(tones), additive_(ink.additive) {
    for (int tone = 0; tone < tones.count(); ++tone) {
        const Color4 source = blending::tinted(tones.colour(tone), ink.tint);
        const std::uint8_t channels[4] = {source.r, source.g, source.b, 255};
        if (additive_) {
            // addLight's sums; its alpha stays.
            const int alpha =
                blending::divideBy255(static_cast<std::uint32_t>(source.a * ink.opacity + 127));
            for (int c = 0; c < 3; ++c) {
                light_[tone][c] =
                    blending::divideBy255(static_cast<std::uint32_t>(channels[c] * alpha + 127));
            }
            light_[tone][3] = 0;
            continue;
        }
        // fillRow's sums, which with an alpha of 0 leave the pixel and with 255 cover it.
        const int alpha = (source.a * ink.opacity + 127) / 255;
        for (int c = 0; c < 4; ++c) {
            cover_[tone][c] = static_cast<std::uint16_t>(channels[c] * alpha + 127);
            keep_[tone][c] = static_cast<std::uint16_t>(255 - alpha);
        }
    }
}

void ToneInks::layRows(const ParticlePlace& place, std::uint8_t* rowPixels, std::size_t stride,
                       int fromRow, int toRow) const {
    rowPixels += static_cast<std::size_t>(place.firstColumn) * 4;
    RowSpan span;
    for (int row = fromRow; row < toRow; ++row, rowPixels += stride) {
        if (!spanOf(place, row, tones_.width(), tones_.height(), span)) {
            continue;
        }
        std::uint8_t* pixel = rowPixels + static_cast<std::size_t>(span.begin) * 4;
        TexelWalk walk = span.walk;
        for (int from = span.begin; from < span.end; from += kChunk, pixel += kChunk * 4) {
            const int n = std::min(kChunk, span.end - from);
            additive_ ? layLight(pixel, n, walk) : layOver(pixel, n, walk);
            walk.x += walk.dx * n;
            walk.y += walk.dy * n;
        }
    }
}

// The tones' sums gathered for each pixel, then laid over the pixels in 16-bit lanes.
void ToneInks::layOver(std::uint8_t* pixel, int count, TexelWalk walk) const {
    const Clamp clamp(tones_.width(), tones_.height());
    const std::uint8_t* tones = tones_.tones();
    std::uint16_t cover[kChunk * 4];
    std::uint16_t keep[kChunk * 4];
    for (int i = 0; i < count; ++i, walk.x += walk.dx, walk.y += walk.dy) {
        const int tone = tones[clamp.texelAt(walk.x, walk.y)];
        std::memcpy(cover + i * 4, cover_[tone], sizeof cover_[tone]);
        std::memcpy(keep + i * 4, keep_[tone], sizeof keep_[tone]);
    }
    for (int k = 0; k < count * 4; ++k) {
        const auto sum = static_cast<std::uint16_t>(cover[k] + pixel[k] * keep[k]);
        pixel[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(sum + (sum >> 8) + 1) >> 8);
    }
}

// The tones' light gathered for each pixel, then added with saturation.
void ToneInks::layLight(std::uint8_t* pixel, int count, TexelWalk walk) const {
    const Clamp clamp(tones_.width(), tones_.height());
    const std::uint8_t* tones = tones_.tones();
    std::uint8_t light[kChunk * 4];
    for (int i = 0; i < count; ++i, walk.x += walk.dx, walk.y += walk.dy) {
        std::memcpy(light + i * 4, light_[tones[clamp.texelAt(walk.x, walk.y)]], 4);
    }
    for (int k = 0; k < count * 4; ++k) {
        pixel[k] = static_cast<std::uint8_t>(std::min(pixel[k] + light[k], 255));
    }
}

}  // namespace engine::particlerows
