// PNG files in and out through libpng's row reader and writer: read whole, written a band of
// rows at a time.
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

// Where a read takes its bytes from: a file, or a PNG file's bytes in memory.
struct MemoryInput {
    const std::string& bytes;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t count) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (input->bytes.size() - input->at < count) {
        png_error(png, "the file ends early");
    }
    std::memcpy(into, input->bytes.data() + input->at, count);
    input->at += count;
}

// One read through libpng's row reader, whatever the file's colour type and depth, into 8-bit
// RGBA. The samples are taken as they are stored, with no change of colour space: a 16-bit
// sample of 257·c reads as c, as in the 8-bit file of the same picture.
class PngReader {
  public:
    explicit PngReader(std::FILE* in) : in_(in) { start(); }
    explicit PngReader(const std::string& bytes) : memory_(MemoryInput{bytes}) { start(); }
    ~PngReader() {
        if (png_) {
            png_destroy_read_struct(&png_, &info_, nullptr);
        }
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // The header alone; false, with the reason, when the file is not a readable PNG or too
    // large a picture to be read.
    bool readHeader(int& width, int& height, std::string* why) {
        if (!info_ || !readInfo(png_, info_)) {
            return fail(why, "not a readable PNG");
        }
        const png_uint_32 w = png_get_image_width(png_, info_);
        const png_uint_32 h = png_get_image_height(png_, info_);
        if (w > kLargestPngSide || h > kLargestPngSide) {
            return fail(why, std::to_string(w) + "x" + std::to_string(h) +
                                 " pixels, larger than the " + std::to_string(kLargestPngSide) +
                                 " a side a picture may have");
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }

    // The pixels after readHeader(), top row first. Memory is taken a row at a time as the rows
    // arrive, so that a header promising more than the data holds costs no more than the
    // data; an interlaced file needs all of it at once.
    bool readPixels(int height, std::vector<std::uint8_t>& rgba, std::string* why) {
        const std::size_t stride = png_get_rowbytes(png_, info_);
        const std::size_t rows = static_cast<std::size_t>(height);
        rgba.clear();
        rgba.reserve(stride * rows);
        std::vector<png_bytep> starts;
        if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) {
            rgba.resize(stride * rows);
            for (std::size_t row = 0; row < rows; ++row) {
                starts.push_back(rgba.data() + row * stride);
            }
        }
        if (!readRows(png_, rgba, stride, rows, starts)) {
            rgba.clear();
            return fail(why, "not a readable PNG");
        }
        return true;
    }

  private:
    void start() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            return;
        }
        if (memory_) {
            png_set_read_fn(png_, &*memory_, readFromMemory);
        } else {
            png_init_io(png_, in_);
        }
    }

    static bool fail(std::string* why, std::string reason) {
        if (why) {
            *why = std::move(reason);
        }
        return false;
    }

    // The header, and the conversions every later row goes through.
    static bool readInfo(png_structp png, png_infop info) {
        if (setjmp(png_jmpbuf(png))) {
            return false;
        }
        png_read_info(png, info);
        png_set_expand(png);    // a palette, grey below 8 bits and a transparent colour
        png_set_scale_16(png);  // 16-bit samples to 8, rounded
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        return png_get_rowbytes(png, info) == std::size_t{png_get_image_width(png, info)} * 4;
    }

    // Nothing with a destructor lives here: libpng's failures jump back to the setjmp.
    static bool readRows(png_structp png, std::vector<std::uint8_t>& rgba, std::size_t stride,
                         std::size_t rows, std::vector<png_bytep>& starts) {
        if (setjmp(png_jmpbuf(png))) {
            return false;
        }
        if (!starts.empty()) {
            png_read_image(png, starts.data());
        }
        for (std::size_t row = 0; starts.empty() && row < rows; ++row) {
            rgba.resize(rgba.size() + stride);
            png_read_row(png, rgba.data() + row * stride, nullptr);
        }
        png_read_end(png, nullptr);
        return true;
    }

    std::FILE* in_ = nullptr;
    std::optional<MemoryInput> memory_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// A whole read: the header, then the pixels.
bool readAll(PngReader& reader, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string* why) {
    int readWidth = 0;
    int readHeight = 0;
    std::vector<std::uint8_t> pixels;
    if (!reader.readHeader(readWidth, readHeight, why) ||
        !reader.readPixels(readHeight, pixels, why)) {
        return false;
    }
    width = readWidth;
    height = readHeight;
    rgba = std::move(pixels);
    return true;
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

bool readPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string* why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) {
        if (why) {
            *why = "cannot be opened";
        }
        return false;
    }
    PngReader reader(in.get());
    return readAll(reader, width, height, rgba, why);
}

bool readPngSize(const std::string& png, int& width, int& height, std::string* why) {
    PngReader reader(png);
    return reader.readHeader(width, height, why);
}

bool decodePng(const std::string& png, std::vector<std::uint8_t>& rgba, std::string* why) {
    PngReader reader(png);
    int width = 0;
    int height = 0;
    return readAll(reader, width, height, rgba, why);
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
