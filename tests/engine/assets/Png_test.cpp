/*
 * Writes PNG files to a temporary folder and reads them back, through the one-call writePng and
 * through PngWriter, which takes rows in bands. A banded file counts only once finish has returned
 * true, so finish must come after the last band and before any read. Failures are reported as
 * false, and the tests also check that no partial file or pixels are left behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Png.hpp"
#include "engine/support/TempFolder.hpp"

namespace {

TEST(Png, WhatIsWrittenReadsBackPixelForPixel) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::string file = (folder.path() / "shot.png").string();
    // 3×2, top row first, every channel different so that a swap would show.
    const std::vector<std::uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  200, 0,  0,   255, 0,
                                            10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 255};
    // The third pixel is blue with alpha 0. Its colour must survive the round trip, so pixels may
    // not be multiplied by alpha or cleared where they are transparent.
    ASSERT_TRUE(engine::writePng(file, 3, 2, rgba));

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(engine::readPng(file, width, height, read));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(read, rgba);
}

// An opaque picture written in bands, the way a photo is: the same pixels come back, and the
// file holds no alpha channel (a quarter fewer bytes for the compressor).
TEST(Png, AnOpaquePictureWrittenInBandsReadsBackWithoutItsAlpha) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::string file = (folder.path() / "shot.png").string();
    const int width = 5;
    const int height = 7;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(255 - i), 255});
    }
    // The last argument declares the picture opaque, which is what drops the alpha channel.
    // Callers still pass four bytes a pixel.
    engine::PngWriter png(file, width, height, true);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    EXPECT_TRUE(png.write(rgba.data(), 3));
    // The first band used up rows 0 to 2, so this one starts 3 * 20 = 60 bytes in and supplies the
    // remaining four of the seven rows.
    EXPECT_TRUE(png.write(rgba.data() + 3 * stride, 4));
    ASSERT_TRUE(png.finish());

    std::ifstream in(file, std::ios::binary);
    // The colour type is byte 25: 8 bytes of signature, 8 of chunk length and name, then width,
    // height and bit depth take up bytes 16 to 24.
    std::vector<char> header(26);
    in.read(header.data(), 26);
    EXPECT_EQ(header[25], 2) << "the colour type of RGB without alpha";
    int readWidth = 0;
    int readHeight = 0;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(engine::readPng(file, readWidth, readHeight, read));
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    // The source has alpha 255 throughout, so equality shows that the reader fills in the alpha
    // the file does not hold.
    EXPECT_EQ(read, rgba);
}

// Too few or too many rows make no file: a half-written photo must not pass for one.
TEST(Png, ABandedFileWithTheWrongNumberOfRowsFailsAndIsRemoved) {
    enginetest::TempFolder folder{"orvelle-png"};
    // Three rows of two opaque pixels, enough for the longer case; the shorter one passes only the
    // first two.
    const std::vector<std::uint8_t> rows(std::size_t{2} * 4 * 3, 255);
    struct Case {
        const char* name;
        int height;
        int rows;
    };
    for (const Case& row : {Case{"short.png", 3, 2}, Case{"long.png", 2, 3}}) {
        const auto file = folder.path() / row.name;
        engine::PngWriter png(file.string(), 2, row.height, true);
        // The result is not looked at: whatever write says about surplus rows, finish has to give
        // the verdict.
        png.write(rows.data(), row.rows);
        EXPECT_FALSE(png.finish()) << row.name;
        EXPECT_FALSE(std::filesystem::exists(file)) << row.name;
    }
}

TEST(Png, FailuresComeBackAsFalse) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
    EXPECT_FALSE(engine::writePng((folder.path() / "no/such/dir/a.png").string(), 1, 1, pixel));
    EXPECT_FALSE(engine::writePng((folder.path() / "short.png").string(), 2, 1, pixel))
        << "fewer bytes than the size says";
    // A picture without pixels is refused, even though its byte count agrees with its size.
    EXPECT_FALSE(engine::writePng((folder.path() / "empty.png").string(), 0, 0, {}));

    std::ofstream(folder.path() / "text.png") << "not a png at all";
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(engine::readPng((folder.path() / "text.png").string(), width, height, rgba));
    EXPECT_FALSE(engine::readPng((folder.path() / "missing.png").string(), width, height, rgba));
    // Neither failed read may leave anything in the output, whether the file was there or not.
    EXPECT_TRUE(rgba.empty());
}

}  // namespace
