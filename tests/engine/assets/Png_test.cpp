#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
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
    EXPECT_EQ(read, rgba);
}

TEST(Png, FailuresComeBackAsFalse) {
    enginetest::TempFolder folder{"orvelle-png"};
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
    EXPECT_FALSE(engine::writePng((folder.path() / "no/such/dir/a.png").string(), 1, 1, pixel));
    EXPECT_FALSE(engine::writePng((folder.path() / "short.png").string(), 2, 1, pixel))
        << "fewer bytes than the size says";
    EXPECT_FALSE(engine::writePng((folder.path() / "empty.png").string(), 0, 0, {}));

    std::ofstream(folder.path() / "text.png") << "not a png at all";
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(engine::readPng((folder.path() / "text.png").string(), width, height, rgba));
    EXPECT_FALSE(engine::readPng((folder.path() / "missing.png").string(), width, height, rgba));
    EXPECT_TRUE(rgba.empty());
}

}  // namespace
