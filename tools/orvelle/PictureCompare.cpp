/*
 * Compares two RGBA pictures pixel by pixel and paints a third that shows where they disagree. The
 * sizes and the region are checked first, and a failed check returns a sentence instead of a
 * result, so the loop can read both buffers at one shared byte offset. Each pixel then takes the
 * same path: its offset, its largest channel difference when it lies in the region, the running
 * totals, and its painted copy.
 */
#include "PictureCompare.hpp"

#include <algorithm>
#include <cstdlib>
#include <variant>

#include <fmt/format.h>

namespace orvelle {

namespace {

constexpr std::uint8_t kFadedTo = 96;  // how light an agreeing pixel shows in the difference

// Byte index of a pixel's red channel, rows packed without padding: in a picture 10 wide, x 3 and
// y 2 give (2 * 10 + 3) * 4 = 92.
std::size_t offset(const engine::Image& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           4;
}

// The largest difference of a channel at the pixel.
int pixelDifference(const engine::Image& a, const engine::Image& b, std::size_t at) {
    int largest = 0;
    for (std::size_t channel = 0; channel < 4; ++channel) {
        largest =
            std::max(largest, std::abs(int(a.rgba[at + channel]) - int(b.rgba[at + channel])));
    }
    return largest;
}

void paint(engine::Image& picture, std::size_t at, bool differs, const engine::Image& actual) {
    const int grey = (actual.rgba[at] + actual.rgba[at + 1] + actual.rgba[at + 2]) / 3;
    // Scales 0..255 down to 0..96, so white becomes 96 and a grey of 128 becomes 48.
    const auto faded = static_cast<std::uint8_t>(grey * kFadedTo / 255);
    picture.rgba[at] = differs ? 255 : faded;
    picture.rgba[at + 1] = differs ? 0 : faded;
    picture.rgba[at + 2] = differs ? 0 : faded;
    picture.rgba[at + 3] = 255;
}

}  // namespace

std::variant<PictureDifference, std::string> comparePictures(
    const engine::Image& actual, const engine::Image& stored, int tolerance,
    const std::optional<PixelRegion>& region) {
    if (actual.width != stored.width || actual.height != stored.height) {
        return fmt::format("the screen is {}x{}, the stored picture {}x{}", actual.width,
                           actual.height, stored.width, stored.height);
    }
    const PixelRegion area = region.value_or(PixelRegion{0, 0, actual.width, actual.height});
    // An empty region is refused too, so a result has compared at least one pixel.
    if (area.x < 0 || area.y < 0 || area.width < 1 || area.height < 1 ||
        area.x + area.width > actual.width || area.y + area.height > actual.height) {
        return fmt::format("the region {},{},{},{} is not inside the {}x{} screen", area.x, area.y,
                           area.width, area.height, actual.width, actual.height);
    }
    PictureDifference result;
    result.picture = {actual.width, actual.height, std::vector<std::uint8_t>(actual.rgba.size())};
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::size_t at = offset(actual, x, y);
            const bool inside =
                x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            // A pixel outside the region counts as no difference, yet is still painted, faded.
            const int difference = inside ? pixelDifference(actual, stored, at) : 0;
            const bool differs = difference > tolerance;
            // The count is 0 only before the first differing pixel, so the position is stored
            // once.
            if (differs && result.differing++ == 0) {
                result.firstX = x;
                result.firstY = y;
            }
            // Differences within the tolerance count here too: all pixels off by 5 under a
            // tolerance of 8 give 0 differing and a largest of 5.
            result.largest = std::max(result.largest, difference);
            result.compared += inside ? 1 : 0;
            paint(result.picture, at, differs, actual);
        }
    }
    return result;
}

}  // namespace orvelle
