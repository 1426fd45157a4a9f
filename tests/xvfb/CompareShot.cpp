// compare_shot SHOT.xwd FRAME.png: whether a screenshot of a window (xwd's format, 24-bit
// TrueColor) shows exactly the pixels of a PNG of the same size. Prints the first
// differences; exit 0 when every pixel matches, 1 when some differ, 2 when a file is unusable.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Png.hpp"

namespace {

// xwd's header: 25 big-endian 32-bit fields, then the window name, the colour map, pixels.
struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xrrggbb, top row first
};

// Reads the four bytes at `at`, most significant first, so 00 00 03 C0 gives 960. The caller must
// make sure that `at + 3` lies inside `bytes`. The cast to unsigned char matters: where char is
// signed, a byte such as C0 would sign-extend and overwrite the bits already shifted in.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The channel a mask selects, as 0–255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    // Ends only because a zero mask has returned above. With mask 0x00ff00 the shift stops at 8,
    // so pixel 0x123456 gives 0x34.
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    return (pixel & mask) >> shift;
}

bool readXwd(const char* file, XwdImage& image) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 25 fields of 4 bytes make 100, so each `field` index used below stays within the file.
    if (bytes.size() < 100) {
        return false;
    }
    auto field = [&bytes](int index) {
        return bigEndian(bytes, static_cast<std::size_t>(index) * 4);
    };
    const std::uint32_t headerSize = field(0), bitsPerPixel = field(11), bytesPerLine = field(12);
    const std::uint32_t byteOrder = field(7), colours = field(19);
    const std::uint32_t masks[3] = {field(14), field(15), field(16)};
    image.width = static_cast<int>(field(4));
    image.height = static_cast<int>(field(5));
    // The header size read from the file already covers the window name, so the colour map starts
    // right there; its entries take 12 bytes each and the pixels follow.
    const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
    if (bitsPerPixel != 32 ||
        start + static_cast<std::size_t>(bytesPerLine) * image.height > bytes.size()) {
        return false;
    }
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            // Rows are found by the file's own line length, which may include padding after the
            // last pixel, and not by width * 4.
            const std::size_t at =
                start + static_cast<std::size_t>(row) * bytesPerLine + column * 4u;
            std::uint32_t pixel = 0;
            for (int i = 0; i < 4; ++i) {
                const auto byte =
                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
                // Byte order 0 puts the lowest byte first: 56 34 12 00 and, in the other order, 00
                // 12 34 56 both become 0x123456.
                pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            image.rgb.push_back(channel(pixel, masks[0]) << 16 | channel(pixel, masks[1]) << 8 |
                                channel(pixel, masks[2]));
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_shot SHOT.xwd FRAME.png\n");
        return 2;
    }
    XwdImage shot;
    int width = 0, height = 0;
    std::vector<std::uint8_t> frame;
    if (!readXwd(argv[1], shot) || !engine::readPng(argv[2], width, height, frame)) {
        std::fprintf(stderr, "compare_shot: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    // Must come before the pixel loop, which uses one index for both images.
    if (shot.width != width || shot.height != height) {
        std::printf("sizes differ: the window shows %dx%d, the frame is %dx%d\n", shot.width,
                    shot.height, width, height);
        return 1;
    }
    long differing = 0;
    for (int i = 0; i < width * height; ++i) {
        // The frame has four bytes per pixel; the fourth is left out of the comparison.
        const std::uint32_t expected = static_cast<std::uint32_t>(
            frame[i * 4] << 16 | frame[i * 4 + 1] << 8 | frame[i * 4 + 2]);
        // The increment runs only for a pixel that differs, so every difference is counted while
        // just the first five are printed.
        if (shot.rgb[i] != expected && ++differing <= 5) {
            std::printf("at %d,%d the window shows #%06x, the frame #%06x\n", i % width, i / width,
                        shot.rgb[i], expected);
        }
    }
    std::printf("%ld of %d pixels differ\n", differing, width * height);
    return differing == 0 ? 0 : 1;
}
