#pragma once

// Pixels of a rendered screen, read at points of the design area (960 × 640, y up, stretched
// to the screen), printable in test failures.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>

#include "engine/capture/Capture.hpp"
#include "engine/core/Geometry.hpp"

namespace enginetest {

struct Pixel {
    int r, g, b, a;
    friend bool operator==(Pixel, Pixel) = default;
    friend std::ostream& operator<<(std::ostream& out, Pixel p) {
        return out << "rgba(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
    }
};

// The pixel under a design point.
inline Pixel pixelAt(const engine::Image& image, engine::Vec2 design) {
    const int column = static_cast<int>(std::floor(design.x * image.width / 960.0));
    const int row = static_cast<int>(std::floor(image.height - design.y * image.height / 640.0));
    const std::uint8_t* p =
        image.rgba.data() + (static_cast<std::size_t>(row) * image.width + column) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace enginetest
