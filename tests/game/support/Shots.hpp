#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/capture/Capture.hpp"
#include "engine/core/Geometry.hpp"

namespace gametest {

// The colour 0xrrggbb of a rendered screen at a point of the design area (960 x 640, stretched
// to the screen); 0 outside the picture.
inline std::uint32_t pixelAt(const engine::Image& image, engine::Vec2 design) {
    const auto x = static_cast<long>(design.x / 960 * image.width);
    const auto y = static_cast<long>((640 - design.y) / 640 * image.height);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return 0;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return static_cast<std::uint32_t>(image.rgba[at] << 16 | image.rgba[at + 1] << 8 |
                                      image.rgba[at + 2]);
}

}  // namespace gametest
