// PNG files in and out through libpng: read through its simplified interface, written a band
// of rows at a time through its row writer.
#include "engine/assets/Png.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/store/FileReplacement.hpp"

namespace engine {

namespace {

// Failures come back as values; libpng's own messages would only clutter the output.
[[noreturn]] void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

// Each libpng call that can fail sits in one of these small functions: libpng reports a
// failure by jumping back to the setjmp, past anything that would need a destructor.
bool startFile(png_structp png, png_infop info, std::FILE* out, int width, int height,
               bool opaque) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Photos are flat-colour art. Unfiltered rows at level 3 were the fastest of the filters
    // (none, sub, up), levels (1 to 4) and strategies (default, run-length) tried on the
    // story's 1920x1080 photos: 8.5 ms and 55 KB a photo, against 10.9 ms for up-filtered
    // run-length and 16.7 ms at level 4; the default filters and level take five times as long.
    // A match table of 4096 entries (memory level 5) in place of 32768 stays in the cache:
    // 6.7 ms, the same size.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_set_compression_mem_level(png, 5);
    png_write_info(png, info);
    if (opaque) {
        // The rows still come as RGBA; libpng drops the fourth byte of each pixel.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    return true;
}

bool writeRows(png_structp png, const std::uint8_t* rgba, int count, std::size_t stride) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (int row = 0; row < count; ++row) {
        png_write_row(png, rgba + static_cast<std::size_t>(row) * stride);
    }
    return true;
}

bool endFile(png_structp png) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_write_end(png, nullptr);
    return true;
}

bool opaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255) {
            return false;
        }
    }
    return true;
}

// Finishes a read that png_image_begin_read_* started: the pixels as RGBA, top row first.
bool finishRead(png_image& image, std::vector<std::uint8_t>& rgba) {
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (read) {
        rgba = std::move(pixels);
    }
    return read;
}

png_image emptyImage() {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

struct PngWriter::File {
    std::optional<FileReplacement> replacement;
    std::FILE* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::size_t stride = 0;
    int rowsLeft = 0;
    bool failed = false;
    bool finished = false;

    ~File() { close(); }

    // Closes the file and puts it in the target's place, unless it was not completed.
    bool close() {
        if (png) {
            png_destroy_write_struct(&png, &info);
        }
        if (!out) {
            return finished;
        }
        finished = std::fclose(out) == 0 && finished;
        out = nullptr;
        finished = finished && replacement->commit();
        replacement.reset();
        return finished;
    }
};

PngWriter::PngWriter(const std::string& file, int width, int height, bool opaque)
    : file_(std::make_unique<File>()) {
    File& f = *file_;
    f.stride = static_cast<std::size_t>(std::max(width, 0)) * 4;
    f.rowsLeft = height;
    f.failed = width <= 0 || height <= 0;
    if (f.failed) {
        return;
    }
    f.replacement.emplace(file);
    f.out = std::fopen(f.replacement->temporary().c_str(), "wb");
    f.png = f.out
                ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning)
                : nullptr;
    f.info = f.png ? png_create_info_struct(f.png) : nullptr;
    f.failed = !f.info || !startFile(f.png, f.info, f.out, width, height, opaque);
}

PngWriter::~PngWriter() = default;

bool PngWriter::write(const std::uint8_t* rgba, int count) {
    File& f = *file_;
    if (f.failed || !f.png || count < 0 || count > f.rowsLeft) {
        f.failed = true;
        return false;
    }
    f.rowsLeft -= count;
    f.failed = !writeRows(f.png, rgba, count, f.stride);
    return !f.failed;
}

bool PngWriter::finish() {
    File& f = *file_;
    if (!f.out) {
        return f.finished;
    }
    f.finished = !f.failed && f.rowsLeft == 0 && endFile(f.png);
    f.failed = !f.close();
    return !f.failed;
}

bool PngWriter::failed() const {
    return file_->failed;
}

bool readPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    png_image image = emptyImage();
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        png_image_free(&image);
        return false;
    }
    const int readWidth = static_cast<int>(image.width);
    const int readHeight = static_cast<int>(image.height);
    if (!finishRead(image, rgba)) {
        return false;
    }
    width = readWidth;
    height = readHeight;
    return true;
}

bool readPngSize(const std::string& png, int& width, int& height) {
    png_image image = emptyImage();
    const bool read = png_image_begin_read_from_memory(&image, png.data(), png.size()) != 0;
    if (read) {
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
    }
    png_image_free(&image);
    return read;
}

bool decodePng(const std::string& png, std::vector<std::uint8_t>& rgba) {
    png_image image = emptyImage();
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        png_image_free(&image);
        return false;
    }
    return finishRead(image, rgba);
}

bool writePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    PngWriter png(file, width, height, opaque(rgba));
    return png.write(rgba.data(), height) && png.finish();
}

}  // namespace engine
