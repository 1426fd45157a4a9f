#pragma once

// PNG files the engine's own writer would never make, for the reader's tests.

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace enginetest {

// A PNG file written sample by sample at any colour type and bit depth, without any
// colour-space chunk: the samples of one row (each below 2^depth), stored as they are given,
// repeated `height` times.
inline bool writeSamples(const std::string& file, int colourType, int depth, int width, int height,
                         const std::vector<unsigned>& samples) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row((samples.size() * static_cast<std::size_t>(depth) + 7) / 8 + 1, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t bit = i * static_cast<std::size_t>(depth);
        if (depth == 16) {
            row[bit / 8] = static_cast<png_byte>(samples[i] >> 8);
            row[bit / 8 + 1] = static_cast<png_byte>(samples[i] & 0xff);
        } else {
            row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - depth - bit % 8));
        }
    }
    // Set after the jump point, so kept in memory across a longjmp.
    volatile bool written = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            const png_color palette[] = {{200, 100, 50}, {10, 20, 30}};
            png_set_PLTE(png, info, palette, 2);
        }
        png_write_info(png, info);
        for (int i = 0; i < height; ++i) {
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0 && written;
}

// 8-bit RGBA rows (top row first) written interlaced: the file holds them in seven passes.
inline bool writeInterlaced(const std::string& file, int width, int height,
                            const std::vector<std::uint8_t>& rgba) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (int row = 0; row < height; ++row) {
        rows.push_back(const_cast<png_bytep>(rgba.data()) +
                       static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4);
    }
    // Set after the jump point, so kept in memory across a longjmp.
    volatile bool written = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0 && written;
}

// A PNG file's bytes with its header saying another size (and its checksum made to match):
// the pixel data stays that of the original.
inline std::string withStatedSize(std::string png, std::uint32_t width, std::uint32_t height) {
    auto put = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
        }
    };
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20, checksum at 29.
    put(16, width);
    put(20, height);
    put(29,
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

}  // namespace enginetest
