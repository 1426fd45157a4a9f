#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// No picture wider or taller than this is read (its pixels would take over 256 MB); it is
// the largest screen the game plays at, so that every photo it takes reads back. A larger one
// is refused from its header, before any memory is taken for it.
constexpr unsigned kLargestPngSide = 8192;

// Every colour type and depth reads as 8-bit RGBA, samples as stored (a 16-bit file as its
// 8-bit equivalent). A failure leaves the outputs as they were and, when `why` is given, says
// what was wrong ("not a readable PNG", or the size of a picture too large).

// Reads a PNG file as RGBA, top row first; false when it cannot be read.
[[nodiscard]] bool readPng(const std::string& file, int& width, int& height,
                           std::vector<std::uint8_t>& rgba, std::string* why = nullptr);
// Writes RGBA rows (top row first) as a PNG, as PngWriter does; false when the file cannot be
// written.
[[nodiscard]] bool writePng(const std::string& file, int width, int height,
                            const std::vector<std::uint8_t>& rgba);

// A PNG file's bytes in memory: its size from the header alone, and its pixels as RGBA, top row
// first, the same as readPng() gives for the file. False when it cannot be read.
[[nodiscard]] bool readPngSize(const std::string& png, int& width, int& height,
                               std::string* why = nullptr);
[[nodiscard]] bool decodePng(const std::string& png, std::vector<std::uint8_t>& rgba,
                             std::string* why = nullptr);

// A PNG file written a band of RGBA rows at a time, top row first, so that a picture never has
// to be in memory whole. An opaque picture is stored without its alpha channel: it reads back
// with every alpha at 255, as it was given. The file is written beside the one it replaces and
// takes its place only once complete (FileReplacement): the file at `file` is always the old
// picture or the new one.
class PngWriter {
  public:
    PngWriter(const std::string& file, int width, int height, bool opaque);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // `count` rows of width · 4 bytes each; false once any part of the file failed.
    bool write(const std::uint8_t* rgba, int count);
    // Completes the file: true only when every row arrived and all of it was written. A file
    // that failed is removed and leaves the old one as it was.
    [[nodiscard]] bool finish();
    bool failed() const;

  private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace engine
