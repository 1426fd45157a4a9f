/*
 * Checks PNG reading and writing by going through real files: a picture is written to a temporary
 * folder, read back, and compared byte for byte as RGBA with the top row first. Most pictures come
 * from the engine's own writer, but the depth, interlace and size tests take theirs from the test
 * support code, so the reader also meets forms that writer is not asked for here. The
 * parameterised tests put the same bytes through the readers that work from memory and expect the
 * same answer. Refusals are part of the contract too: a false return, no pixels left behind and,
 * for sizes, the exact reason.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/assets/Png.hpp"
#include "engine/support/PngFiles.hpp"
#include "engine/support/TempFolder.hpp"

namespace {

TEST(Png, WhatIsWrittenReadsBackPixelForPixel) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::string file = (folder.path() / "shot.png").string();
    // 3×2, top row first, every channel different so that a swap would show.
    const std::vector<std::uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  200, 0,  0,   255, 0,
                                            10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 255};
    ASSERT_TRUE(engine::writePng(file, 3, 2, rgba));

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(engine::readPng(file, width, height, read));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The third pixel is {0, 0, 255, 0}: its blue must survive although its alpha is 0, so neither
    // direction may multiply colour by alpha or clear transparent pixels.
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
    // The last argument declares the picture opaque, which is what allows the writer to leave
    // alpha out. The input rows still carry four bytes a pixel.
    engine::PngWriter png(file, width, height, true);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    EXPECT_TRUE(png.write(rgba.data(), 3));
    // The second band starts where the first ended: a row is 5 * 4 = 20 bytes, so after three rows
    // it begins at byte 60. The bands hold 3 + 4 = 7 rows, exactly the height given to the writer,
    // which finish() needs in order to succeed.
    EXPECT_TRUE(png.write(rgba.data() + 3 * stride, 4));
    ASSERT_TRUE(png.finish());

    std::ifstream in(file, std::ios::binary);
    std::vector<char> header(26);
    in.read(header.data(), 26);
    // Eight signature bytes, then the header chunk's length and name (4 + 4), width and height (4
    // + 4) and the bit depth (1) come first, which puts the colour type at index 25, the last of
    // the 26 bytes read.
    EXPECT_EQ(header[25], 2) << "the colour type of RGB without alpha";
    int readWidth = 0;
    int readHeight = 0;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(engine::readPng(file, readWidth, readHeight, read));
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    // The file holds no alpha, so the reader has to fill in 255 for each pixel to match the input.
    EXPECT_EQ(read, rgba);
}

// Too few or too many rows make no file: a half-written photo must not pass for one.
TEST(Png, ABandedFileWithTheWrongNumberOfRowsFailsAndIsRemoved) {
    enginetest::TempFolder folder{"orvelle-png"};
    // Three rows of two RGBA pixels, 24 bytes: enough for the longer case, so that writing three
    // rows stays inside the buffer.
    const std::vector<std::uint8_t> rows(std::size_t{2} * 4 * 3, 255);
    struct Case {
        const char* name;
        int height;
        int rows;
    };
    // One case stops a row early (two of three), the other goes a row over (three of two).
    for (const Case& row : {Case{"short.png", 3, 2}, Case{"long.png", 2, 3}}) {
        const auto file = folder.path() / row.name;
        engine::PngWriter png(file.string(), 2, row.height, true);
        // The result is left alone because a short band is no error in itself; the verdict this
        // test pins is that of finish(), which also has to remove the file.
        png.write(rows.data(), row.rows);
        EXPECT_FALSE(png.finish()) << row.name;
        EXPECT_FALSE(std::filesystem::exists(file)) << row.name;
    }
}

TEST(Png, FailuresComeBackAsFalse) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
    EXPECT_FALSE(engine::writePng((folder.path() / "no/such/dir/a.png").string(), 1, 1, pixel));
    // Two pixels need eight bytes and only four are given, so the writer must compare the buffer
    // with the size before it reads from it.
    EXPECT_FALSE(engine::writePng((folder.path() / "short.png").string(), 2, 1, pixel))
        << "fewer bytes than the size says";
    EXPECT_FALSE(engine::writePng((folder.path() / "empty.png").string(), 0, 0, {}));

    std::ofstream(folder.path() / "text.png") << "not a png at all";
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(engine::readPng((folder.path() / "text.png").string(), width, height, rgba));
    EXPECT_FALSE(engine::readPng((folder.path() / "missing.png").string(), width, height, rgba));
    // The same vector went through both failed reads, so neither may leave partial pixels in it.
    EXPECT_TRUE(rgba.empty());
}

}  // namespace

namespace {

// What readPng() gave for a file.
struct Read {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Filled in by readPng() when it refuses a file; the size tests compare it word for word.
    std::string why;
};
Read readFile(const std::string& file) {
    Read read;
    read.ok = engine::readPng(file, read.width, read.height, read.rgba, &read.why);
    return read;
}

struct DepthCase {
    const char* name;
    int colourType;
    int depth;
    // Raw values in the file's own depth and channel order, one per channel; for a palette picture
    // the single value is an index.
    std::vector<unsigned> samples;  // of one pixel
    std::vector<std::uint8_t> rgba;
};

class PngDepths : public ::testing::TestWithParam<DepthCase> {};

// Every depth reads as the colour an 8-bit file of the same picture holds: a 16-bit sample of
// 257·c is c, with no change of colour space on the way.
TEST_P(PngDepths, EachDepthReadsAsTheColoursOfItsEightBitEquivalent) {
    const DepthCase& c = GetParam();
    enginetest::TempFolder folder{"orvelle-png"};
    const std::string file = (folder.path() / "depth.png").string();
    ASSERT_TRUE(enginetest::writeSamples(file, c.colourType, c.depth, 1, 1, c.samples));
    const Read read = readFile(file);
    ASSERT_TRUE(read.ok) << read.why;
    EXPECT_EQ(read.rgba, c.rgba);

    // The same file decoded from a string in memory must agree with the read by path.
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(engine::decodePng(*engine::readWholeFile(file), decoded));
    EXPECT_EQ(decoded, c.rgba) << "from memory";
}

// 65535 / 255 = 257, so 200 * 257 = 51400 is the 16-bit form of 200. Likewise 0x8080 in the grey
// case is 128 * 257.
constexpr unsigned k16 = 257;  // a 16-bit sample per 8-bit step

// The name of a case becomes part of its test's name, so it has to be unique in the list and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PngDepths,
    ::testing::Values(
        DepthCase{"grey16", PNG_COLOR_TYPE_GRAY, 16, {0x8080}, {128, 128, 128, 255}},
        DepthCase{"grey8", PNG_COLOR_TYPE_GRAY, 8, {128}, {128, 128, 128, 255}},
        DepthCase{"grey1", PNG_COLOR_TYPE_GRAY, 1, {1}, {255, 255, 255, 255}},
        DepthCase{
            "greyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, {60 * k16, 128 * k16}, {60, 60, 60, 128}},
        DepthCase{
            "rgb16", PNG_COLOR_TYPE_RGB, 16, {200 * k16, 100 * k16, 50 * k16}, {200, 100, 50, 255}},
        DepthCase{"rgb8", PNG_COLOR_TYPE_RGB, 8, {200, 100, 50}, {200, 100, 50, 255}},
        DepthCase{"rgba16",
                  PNG_COLOR_TYPE_RGB_ALPHA,
                  16,
                  {200 * k16, 100 * k16, 50 * k16, 64 * k16},
                  {200, 100, 50, 64}},
        DepthCase{"palette4", PNG_COLOR_TYPE_PALETTE, 4, {1}, {10, 20, 30, 255}}),
    [](const auto& each) { return std::string(each.param.name); });

// An interlaced file holds its rows in seven passes; they read back in their places.
TEST(Png, AnInterlacedFileReadsAsThePictureItHolds) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::string file = (folder.path() / "interlaced.png").string();
    std::vector<std::uint8_t> rgba;
    // Nine by ten is just over the 8x8 block that the interlacing pattern repeats on, so pixels of
    // neighbouring blocks are covered as well. The third channel wraps past 255: i = 89 gives 267,
    // stored as 11.
    for (int i = 0; i < 9 * 10; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                     static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(i + 9)});
    }
    ASSERT_TRUE(enginetest::writeInterlaced(file, 9, 10, rgba));
    const Read read = readFile(file);
    ASSERT_TRUE(read.ok) << read.why;
    EXPECT_EQ(read.width, 9);
    EXPECT_EQ(read.height, 10);
    EXPECT_EQ(read.rgba, rgba);
}

struct SizeCase {
    const char* name;
    int width;
    int height;
    bool headerOnly;      // the header says width x height over the data of a 1x1 picture
    const char* refused;  // why; "" for read
};

class PngSizes : public ::testing::TestWithParam<SizeCase> {};

// A picture larger than the limit is refused from its header, before any memory is taken for
// its pixels, whether its data is all there or the header promises far more than the file
// holds.
TEST_P(PngSizes, APictureOverTheLimitIsRefusedFromItsHeader) {
    const SizeCase& c = GetParam();
    enginetest::TempFolder folder{"orvelle-png"};
    const std::string file = (folder.path() / "size.png").string();
    const int width = c.headerOnly ? 1 : c.width;
    const int height = c.headerOnly ? 1 : c.height;
    // One row of samples is passed whatever the height. One-bit grey keeps even the oversized
    // files small: 8193 pixels across take 1025 bytes.
    ASSERT_TRUE(
        enginetest::writeSamples(file, PNG_COLOR_TYPE_GRAY, 1, width, height,
                                 std::vector<unsigned>(static_cast<std::size_t>(width), 1)));
    std::string bytes = *engine::readWholeFile(file);
    if (c.headerOnly) {
        bytes = enginetest::withStatedSize(bytes, static_cast<std::uint32_t>(c.width),
                                           static_cast<std::uint32_t>(c.height));
        // The stream is a temporary, closed at the end of this statement, so the changed header is
        // on disk before readFile() opens the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const Read read = readFile(file);
    int statedWidth = 0;
    int statedHeight = 0;
    std::string sizeWhy;
    // Asks for the size alone, from the same bytes, and must apply the same limit with the same
    // wording.
    const bool sized = engine::readPngSize(bytes, statedWidth, statedHeight, &sizeWhy);
    if (*c.refused == '\0') {
        ASSERT_TRUE(read.ok) << read.why;
        EXPECT_EQ(read.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        EXPECT_TRUE(sized);
        EXPECT_EQ(statedWidth, c.width);
        return;
    }
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.why, c.refused);
    EXPECT_TRUE(read.rgba.empty());
    EXPECT_FALSE(sized);
    EXPECT_EQ(sizeWhy, c.refused) << "from memory";
    std::vector<std::uint8_t> decoded;
    EXPECT_FALSE(engine::decodePng(bytes, decoded));
}

// The limit is inclusive and holds for each side separately: 8192 reads and 8193 does not, even
// when the other side is 1.
INSTANTIATE_TEST_SUITE_P(
    Files, PngSizes,
    ::testing::Values(SizeCase{"widest", 8192, 1, false, ""},
                      SizeCase{"tallest", 1, 8192, false, ""},
                      SizeCase{"tooWide", 8193, 1, false,
                               "8193x1 pixels, larger than the 8192 a side a picture may have"},
                      SizeCase{"tooTall", 1, 30000, false,
                               "1x30000 pixels, larger than the 8192 a side a picture may have"},
                      SizeCase{
                          "headerOnly", 30000, 30000, true,
                          "30000x30000 pixels, larger than the 8192 a side a picture may have"}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
