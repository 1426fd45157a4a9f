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
struct Shape;

// A picture in memory: a real PNG's pixels, a plain colour of the manifest's size, or the
// manifest's shape drawn in that colour (pixels finer than the picture's size).
//
// A shape's pixels are drawn on first use, by the first pixels() or sample(): most pictures a
// scene loads are never drawn (hidden items, thumbnails on other pages, every picture of a
// headless run but those in its photos), and then cost only their recipe. Drawing in a const
// accessor is safe because textures belong to the engine's thread, the only one that calls it.
class Texture {
  public:
    Texture(std::string path, Size size, Color4 color);
    Texture(std::string path, int width, int height, std::vector<std::uint8_t> rgba);
    // The shape in tones of `color`, width × height pixels, drawn when first asked for.
    Texture(std::string path, Size size, Color4 color, int width, int height,
            std::shared_ptr<const Shape> shape);
    // A PNG file's bytes, width × height pixels, decoded at the first pixels() or sample(): a
    // photo the game has just written is seldom drawn (only when a photo or the window shows
    // its preview), and until then costs its file's size, not a full screen of pixels. A
    // decoding that fails leaves the pixels transparent.
    Texture(std::string path, int width, int height, std::string png);

    const std::string& path() const { return path_; }
    Size size() const { return size_; }
    bool hasPixels() const { return !rgba_.empty() || shape_ || !png_.empty(); }
    // Whether the pixels are in memory: a shape's once drawn, until they are let go.
    bool pixelsDrawn() const { return !rgba_.empty(); }
    // The manifest's colour (black for a real PNG).
    Color4 color() const { return color_; }
    // The pixel at (u, v) in 0–1, v from the bottom; the plain colour when there are no pixels.
    Color4 sample(double u, double v) const {
        if (!hasPixels() || width_ <= 0 || height_ <= 0) {
            return color_;
        }
        const std::uint8_t* texel = pixels() + (static_cast<std::size_t>(rowAt(v)) * width_ +
                                                static_cast<std::size_t>(columnAt(u))) *
                                                   4;
        return {texel[0], texel[1], texel[2], texel[3]};
    }
    // The pixels as stored, top row first (for drawing a row at a time), when hasPixels().
    const std::uint8_t* pixels() const {
        if (rgba_.empty() && (shape_ || !png_.empty())) [[unlikely]] {
            draw();
        }
        return rgba_.data();
    }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The column (or the stored row, counted from the top) that sample(u, v) reads.
    int columnAt(double u) const { return cellOf(u, width_); }
    // Rows are stored top row first; v counts from the bottom.
    int rowAt(double v) const { return height_ - 1 - cellOf(v, height_); }
    // Lets go of a shape's drawn pixels; they are drawn again, the same, when next used. A real
    // PNG keeps its pixels.
    void releasePixels();

  private:
    // The cell of a `count`-cell axis that a coordinate in 0–1 falls in.
    static int cellOf(double unit, int count) {
        // Clamped first, then cut towards zero: the floor of every value in range, without
        // a rounding call in the renderer's inner loop.
        return static_cast<int>(std::clamp(unit * count, 0.0, static_cast<double>(count - 1)));
    }
    // Draws the shape (or decodes the PNG's bytes) into the pixels.
    void draw() const;

    std::string path_;
    Size size_;
    Color4 color_;
    int width_ = 0;
    int height_ = 0;
    // A shape's recipe, kept so that its pixels can be drawn when first asked for, and again.
    std::shared_ptr<const Shape> shape_;
    std::string png_;  // a photo's file bytes, for pixels decoded on first use
    // A real PNG's from the start; a shape's or a photo's filled on first use (see above).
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
    // Drops every texture that no sprite holds, and lets go of the pixels drawn for the shapes
    // still held: scene changes and photos are where drawn pixels pile up, and those on
    // screen are drawn again at the next frame.
    void removeUnused();
    std::size_t cached() const { return cache_.size(); }

  private:
    std::optional<std::string> resolve(std::string_view name) const;
    std::shared_ptr<Texture> load(std::string_view name, const std::string& resolved);
    std::shared_ptr<const Shape> sharedShape(std::string_view name);

    Engine& engine_;
    // By resolved path; the names the game gave lead to their path without a new lookup. The
    // cache alone may let go of a texture's pixels; everyone else holds it as const.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> resolvedNames_;
    // By shape name, as the picture manifest gives them.
    std::map<std::string, std::shared_ptr<const Shape>, std::less<>> shapes_;
};

}  // namespace engine
