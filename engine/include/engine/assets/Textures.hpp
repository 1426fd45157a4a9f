#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

class Engine;

// A picture in memory: a real PNG's pixels, a plain colour of the manifest's size, or the
// manifest's shape drawn in that colour (pixels finer than the picture's size).
class Texture {
  public:
    Texture(std::string path, Size size, Color4 color);
    Texture(std::string path, int width, int height, std::vector<std::uint8_t> rgba);
    Texture(std::string path, Size size, Color4 color, int width, int height,
            std::vector<std::uint8_t> rgba);
    // A PNG file's bytes, width × height pixels, decoded at the first pixels() or sample(): a
    // photo the game has just written is seldom drawn (only when a photo or the window shows
    // its preview), and until then costs its file's size, not a full screen of pixels. A
    // decoding that fails leaves the pixels transparent.
    Texture(std::string path, int width, int height, std::string png);

    const std::string& path() const { return path_; }
    Size size() const { return size_; }
    bool hasPixels() const { return !rgba_.empty() || !png_.empty(); }
    // The manifest's colour (black for a real PNG).
    Color4 color() const { return color_; }
    // The pixel at (u, v) in 0–1, v from the bottom; the plain colour when there are no pixels.
    Color4 sample(double u, double v) const;
    // The pixels as stored, top row first (for drawing a row at a time), when hasPixels().
    const std::uint8_t* pixels() const {
        if (rgba_.empty() && !png_.empty()) [[unlikely]] {
            decode();
        }
        return rgba_.data();
    }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The column (or the stored row, counted from the top) that sample(u, v) reads.
    int columnAt(double u) const { return cellOf(u, width_); }
    // Rows are stored top row first; v counts from the bottom.
    int rowAt(double v) const { return height_ - 1 - cellOf(v, height_); }

  private:
    // The cell of a `count`-cell axis that a coordinate in 0–1 falls in.
    static int cellOf(double unit, int count) {
        // Clamped first, then cut towards zero: the floor of every value in range, without
        // a rounding call in the renderer's inner loop.
        return static_cast<int>(std::clamp(unit * count, 0.0, static_cast<double>(count - 1)));
    }
    // Textures belong to the engine's thread, the only one that draws: filling the pixels in a
    // const accessor is safe.
    void decode() const;

    std::string path_;
    Size size_;
    Color4 color_;
    int width_ = 0;
    int height_ = 0;
    std::string png_;  // the file's bytes, for pixels decoded on first use
    mutable std::vector<std::uint8_t> rgba_;
};

// Pictures by name. A real PNG file takes precedence over the manifest entry of the same
// path. Textures in use by a sprite stay; the rest go when the cache is emptied.
class Textures {
  public:
    explicit Textures(Engine& engine);

    // nullptr (and a packaging fault) for a picture that is nowhere. Pictures in the writable
    // folder are read afresh each time, since the game rewrites them (a new photo).
    std::shared_ptr<const Texture> get(std::string_view name);
    // Whether a picture of that name is anywhere; asking is never a packaging fault.
    bool exists(std::string_view name);
    // Drops every texture that no sprite holds.
    void removeUnused();
    std::size_t cached() const { return cache_.size(); }

  private:
    std::optional<std::string> resolve(std::string_view name) const;
    std::shared_ptr<const Texture> load(std::string_view name, const std::string& resolved);

    Engine& engine_;
    // By resolved path; the names the game gave lead to their path without a new lookup.
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> resolvedNames_;
};

// Reads a PNG file as RGBA; false when it is not a readable PNG.
[[nodiscard]] bool readPng(const std::string& file, int& width, int& height,
                           std::vector<std::uint8_t>& rgba);
// Writes RGBA rows (top row first) as a PNG; false when the file cannot be written.
[[nodiscard]] bool writePng(const std::string& file, int width, int height,
                            const std::vector<std::uint8_t>& rgba);

}  // namespace engine
