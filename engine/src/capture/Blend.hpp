#pragma once

// The renderer's pixel sums, in 8-bit steps rounded to the nearest: a colour laid over the
// pixels below, or its light added to them. Sprites and particles share them, so that every
// way of drawing a pixel gives the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Geometry.hpp"

namespace engine::blending {

// `count` pixels of one colour from `pixel` on: the first written, then copied in doubling runs.
inline void fillPixels(std::uint8_t* pixel, int count, Color4 colour) {
    if (count <= 0) {
        return;
    }
    const std::uint8_t first[4] = {colour.r, colour.g, colour.b, colour.a};
    std::memcpy(pixel, first, 4);
    const std::size_t total = static_cast<std::size_t>(count) * 4;
    for (std::size_t done = 4; done < total;) {
        const std::size_t run = std::min(done, total - done);
        std::memcpy(pixel + done, pixel, run);
        done += run;
    }
}

// x / 255 for x below 65535 (a blend's sum stays under 255 · 255 + 128), without a
// division, so that a row's loop widens.
inline std::uint8_t divideBy255(std::uint32_t x) {
    return static_cast<std::uint8_t>((x + (x >> 8) + 1) >> 8);
}

// The texel's colour multiplied by the tint (white leaves it as it is).
inline Color4 tinted(Color4 texel, Color3 tint) {
    if (tint != Color3{}) {
        texel.r = static_cast<std::uint8_t>((texel.r * tint.r + 127) / 255);
        texel.g = static_cast<std::uint8_t>((texel.g * tint.g + 127) / 255);
        texel.b = static_cast<std::uint8_t>((texel.b * tint.b + 127) / 255);
    }
    return texel;
}

// Source over destination.
[[gnu::always_inline]] inline void blend(std::uint8_t* pixel, Color4 source, int opacity) {
    const int alpha = divideBy255(static_cast<std::uint32_t>(source.a * opacity + 127));
    if (alpha == 0) {
        return;
    }
    if (alpha == 255) {
        pixel[0] = source.r;
        pixel[1] = source.g;
        pixel[2] = source.b;
        pixel[3] = 255;
        return;
    }
    const int rest = 255 - alpha;
    const int mixed[4] = {source.r, source.g, source.b, 255};
    for (int channel = 0; channel < 4; ++channel) {
        pixel[channel] = divideBy255(
            static_cast<std::uint32_t>(mixed[channel] * alpha + pixel[channel] * rest + 127));
    }
}

// Source added to destination, weighted by its alpha, each channel saturating at white.
inline void addLight(std::uint8_t* pixel, Color4 source, int opacity) {
    const int alpha = divideBy255(static_cast<std::uint32_t>(source.a * opacity + 127));
    if (alpha == 0) {
        return;
    }
    const int light[3] = {source.r, source.g, source.b};
    for (int channel = 0; channel < 3; ++channel) {
        const int added =
            pixel[channel] + divideBy255(static_cast<std::uint32_t>(light[channel] * alpha + 127));
        pixel[channel] = static_cast<std::uint8_t>(std::min(added, 255));
    }
}

// `count` pixels of one colour: the same sums as blend(), worked out once for the row.
inline void fillRow(std::uint8_t* pixel, int count, Color4 source, int opacity) {
    const int alpha = (source.a * opacity + 127) / 255;
    if (alpha == 0) {
        return;
    }
    if (alpha == 255) {
        fillPixels(pixel, count, {source.r, source.g, source.b, 255});
        return;
    }
    // Every sum stays below 255 · 255 + 128 and its division below 65536: 16-bit lanes hold
    // them, eight channels to a vector register rather than four.
    const auto rest = static_cast<std::uint16_t>(255 - alpha);
    const auto weight = static_cast<std::uint16_t>(alpha);
    const std::uint16_t mixed[4] = {static_cast<std::uint16_t>(source.r * weight + 127),
                                    static_cast<std::uint16_t>(source.g * weight + 127),
                                    static_cast<std::uint16_t>(source.b * weight + 127),
                                    static_cast<std::uint16_t>(255 * weight + 127)};
    for (int i = 0; i < count; ++i, pixel += 4) {
        for (int channel = 0; channel < 4; ++channel) {
            const auto sum = static_cast<std::uint16_t>(mixed[channel] + pixel[channel] * rest);
            pixel[channel] =
                static_cast<std::uint8_t>(static_cast<std::uint16_t>(sum + (sum >> 8) + 1) >> 8);
        }
    }
}

}  // namespace engine::blending
