// The PNG codec of the browser build, on stb's single-file decoder and encoder: the same
// contract as the desktop's libpng codec (engine/assets/Png.hpp). Differences a player cannot
// see: 16-bit samples are cut to their high byte rather than rounded, and a band writer keeps
// its rows until finish(), where stb encodes the picture whole.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/assets/Files.hpp"
#include "engine/assets/Png.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// `why` may be null when the caller wants no reason. The constant false lets callers set the
// reason and return in one statement.
bool fail(std::string* why, std::string reason) {
    if (why) {
        *why = std::move(reason);
    }
    return false;
}

// stb takes lengths as a signed int, so a longer string is cut to 2147483647 bytes instead of
// turning negative.
int byteCount(const std::string& bytes) {
    return static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7fffffff));
}

// Reads the size without decoding any pixels. `width` and `height` are set only on success, and a
// side of exactly kLargestPngSide still passes.
bool header(const std::string& png, int& width, int& height, std::string* why) {
    const auto* data = reinterpret_cast<const stbi_uc*>(png.data());
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, byteCount(png), &w, &h, &channels)) {
        return fail(why, "not a readable PNG");
    }
    const auto largest = static_cast<int>(kLargestPngSide);
    if (w > largest || h > largest) {
        return fail(why, std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than the " +
                             std::to_string(kLargestPngSide) + " a side a picture may have");
    }
    width = w;
    height = h;
    return true;
}

// The header check comes first, so a picture with too long a side is refused before its pixels are
// decoded. On failure the outputs keep their old values.
bool decode(const std::string& png, int& width, int& height, std::vector<std::uint8_t>& rgba,
            std::string* why) {
    int w = 0;
    int h = 0;
    if (!header(png, w, h, why)) {
        return false;
    }
    int channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` receives the file's
    // own count and goes unread. The deleter hands the buffer back to stb on every way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), byteCount(png), &w, &h,
                              &channels, 4),
        stbi_image_free);
    if (!pixels) {
        return fail(why, "not a readable PNG");
    }
    // Widened before multiplying, so the product is not computed in int: 2x3 pixels give 24 bytes.
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    rgba.assign(pixels.get(), pixels.get() + size);
    width = w;
    height = h;
    return true;
}

// stb's write callback. `context` is the string encode() passes, and appending keeps the pieces in
// order however many calls deliver them.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Writes the whole file, or removes what was begun.
bool writeFile(const std::string& file, const std::string& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Buffered bytes may reach the disk only in fclose, so a full disk can show up here after
    // fwrite has succeeded.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::remove(file.c_str());
    }
    return written && closed;
}

// Checks every fourth byte from index 3, the alpha of RGBA. An empty buffer counts as opaque.
bool opaque(const std::uint8_t* rgba, std::size_t size) {
    for (std::size_t alpha = 3; alpha < size; alpha += 4) {
        if (rgba[alpha] != 255) {
            return false;
        }
    }
    return true;
}

// Encodes into memory before the file is opened, so a failure inside stb leaves an existing file
// of that name untouched.
bool encode(const std::string& file, int width, int height, const std::uint8_t* rgba,
            bool dropAlpha) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* rows = rgba;
    int channels = 4;
    if (dropAlpha) {
        rgb.resize(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            // Pixel 2 copies bytes 8 to 10 into 6 to 8, leaving out its alpha at 11.
            std::copy_n(rgba + i * 4, 3, rgb.data() + i * 3);
        }
        rows = rgb.data();
        channels = 3;
    }
    std::string bytes;
    if (!stbi_write_png_to_func(appendTo, &bytes, width, height, channels, rows,
                                width * channels)) {
        return false;
    }
    return writeFile(file, bytes);
}

}  // namespace

// `rows` gathers RGBA bytes from the top row down until finish(). `failed` is never cleared once
// set, and `finished` means the file was written whole.
struct PngWriter::File {
    std::string path;
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::vector<std::uint8_t> rows;
    bool failed = false;
    bool finished = false;
};

// Opens no file, so a bad path shows up only in finish(). A width or height of zero or less marks
// the writer failed from the start.
PngWriter::PngWriter(const std::string& file, int width, int height, bool opaque)
    : file_(std::make_unique<File>()) {
    File& f = *file_;
    f.path = file;
    f.width = width;
    f.height = height;
    f.opaque = opaque;
    f.failed = width <= 0 || height <= 0;
}

PngWriter::~PngWriter() = default;

// Takes `count` rows of width * 4 bytes, all or none. For a 10x4 picture the limit is 160 bytes:
// with 3 rows held (120), adding 2 more (80) makes 200, so the call fails and the writer stays
// failed.
bool PngWriter::write(const std::uint8_t* rgba, int count) {
    File& f = *file_;
    const std::size_t stride = static_cast<std::size_t>(std::max(f.width, 0)) * 4;
    const std::size_t expected = stride * static_cast<std::size_t>(std::max(f.height, 0));
    const std::size_t adding = stride * static_cast<std::size_t>(std::max(count, 0));
    if (f.failed || count < 0 || f.rows.size() + adding > expected) {
        f.failed = true;
        return false;
    }
    f.rows.insert(f.rows.end(), rgba, rgba + adding);
    return true;
}

// A repeated call returns the first result without writing again. Too few rows count as a failure,
// and then nothing is encoded.
bool PngWriter::finish() {
    File& f = *file_;
    if (f.finished || f.failed) {
        return f.finished;
    }
    const std::size_t expected =
        static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 4;
    f.finished =
        f.rows.size() == expected && encode(f.path, f.width, f.height, f.rows.data(), f.opaque);
    f.failed = !f.finished;
    f.rows = {};
    return f.finished;
}

bool PngWriter::failed() const {
    return file_->failed;
}

bool readPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string* why) {
    const std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) {
        return fail(why, "cannot be opened");
    }
    return decode(*bytes, width, height, rgba, why);
}

// Takes the PNG's bytes, not a path as readPng does.
bool readPngSize(const std::string& png, int& width, int& height, std::string* why) {
    return header(png, width, height, why);
}

bool decodePng(const std::string& png, std::vector<std::uint8_t>& rgba, std::string* why) {
    int width = 0;
    int height = 0;
    return decode(png, width, height, rgba, why);
}

// The buffer must hold exactly width * height * 4 bytes. When every pixel is opaque the file is
// written as RGB, without an alpha channel.
bool writePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    return encode(file, width, height, rgba.data(), opaque(rgba.data(), rgba.size()));
}

}  // namespace engine
