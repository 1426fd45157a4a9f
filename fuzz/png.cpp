// The PNG reader: a file's size from its header and its pixels, whatever the bytes hold.
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "engine/assets/Png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string png(fuzzing::textOf(data, size));
    int width = 0;
    int height = 0;
    const bool sized = engine::readPngSize(png, width, height);
    // A refused header passes whatever the size holds; an accepted one must give both sides from 1
    // to kLargestPngSide.
    fuzzing::require(!sized || (width > 0 && height > 0 &&
                                static_cast<unsigned>(width) <= engine::kLargestPngSide &&
                                static_cast<unsigned>(height) <= engine::kLargestPngSide));
    std::vector<std::uint8_t> rgba;
    std::string why;
    if (engine::decodePng(png, rgba, &why)) {
        // Pixels may come only from a file whose header was accepted too, four bytes each: 3 by 2
        // needs 24. The cast widens the product beyond int.
        fuzzing::require(sized && rgba.size() == static_cast<std::size_t>(width) * height * 4);
    } else {
        // A refusal must leave no partial pixels and must give a reason.
        fuzzing::require(rgba.empty() && !why.empty());
    }
    return 0;
}
