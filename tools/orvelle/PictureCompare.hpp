#pragma once

#include <optional>
#include <string>
#include <variant>

#include "Scenario.hpp"

#include "engine/capture/Capture.hpp"

// Comparing the screen with a stored picture, for `expect screenshot`.
namespace orvelle {

struct PictureDifference {
    long differing = 0;          // pixels of the region with a channel beyond the tolerance
    long compared = 0;           // pixels of the region
    int largest = 0;             // the largest difference of a channel
    int firstX = 0, firstY = 0;  // the first differing pixel, in reading order
    // The whole picture: differing pixels red, the rest the actual picture faded to grey.
    engine::Image picture{};
};

// Compares `actual` with `stored` inside `region` (the whole picture when none): a pixel
// differs when one of its channels (alpha included) is further than `tolerance` apart. The
// sizes must agree, and the region lie inside; otherwise says why.
std::variant<PictureDifference, std::string> comparePictures(
    const engine::Image& actual, const engine::Image& stored, int tolerance,
    const std::optional<PixelRegion>& region = std::nullopt);

}  // namespace orvelle
