// The colour a manifest's "auto" stands for.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/assets/Manifests.hpp"

namespace engine {

namespace {

constexpr double kGoldenAngle = 137.50776405003785;

// FNV-1a: the same on every machine, so a picture keeps its colour from run to run.
std::uint64_t stableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A path split into its item number (the last run of digits of the file name, 0 when none)
// and the rest, so that "crown/3.png" and "crown/4.png" share a family.
struct Numbered {
    std::string family;
    std::uint64_t number = 0;
};

Numbered splitNumber(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t last = path.find_last_of("0123456789");
    if (last == std::string_view::npos || last < nameStart) {
        return {std::string(path), 0};
    }
    std::size_t first = last;
    while (first > nameStart && std::isdigit(static_cast<unsigned char>(path[first - 1]))) {
        --first;
    }
    Numbered split{std::string(path.substr(0, first)) + "#" + std::string(path.substr(last + 1))};
    for (std::size_t i = first; i <= last && i < first + 9; ++i) {
        split.number = split.number * 10 + static_cast<std::uint64_t>(path[i] - '0');
    }
    return split;
}

std::uint8_t channel(double unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

Color4 fromHue(double hueDegrees, double value) {
    const double sector = hueDegrees / 60;
    const double rising = value * (sector - std::floor(sector));
    const double falling = value - rising;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector) % 6) {
        case 0:
            r = value, g = rising;
            break;
        case 1:
            r = falling, g = value;
            break;
        case 2:
            g = value, b = rising;
            break;
        case 3:
            g = falling, b = value;
            break;
        case 4:
            r = rising, b = value;
            break;
        default:
            r = value, b = falling;
            break;
    }
    return {channel(r), channel(g), channel(b), 255};
}

}  // namespace

Color4 colorForPath(std::string_view path, std::string_view group) {
    // Numbered items step round the colour wheel by the golden angle, which keeps any dozen
    // consecutive numbers at least 20 degrees apart; odd numbers are also a little darker.
    Numbered split = splitNumber(path);
    if (!group.empty()) {
        split.family = std::string(group);
    }
    const double base = static_cast<double>(stableHash(split.family) % 360);
    const double hue = std::fmod(base + static_cast<double>(split.number) * kGoldenAngle, 360);
    return fromHue(hue, split.number % 2 == 1 ? 0.8 : 1.0);
}

}  // namespace engine
