#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/View.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

namespace engine {

namespace {

constexpr double kDesignWidth = 960;
constexpr double kDesignHeight = 640;

int clampedIndex(double value, int limit) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
}

// `count` pixels of one colour from `pixel` on: the first written, then copied in doubling runs.
void fillPixels(std::uint8_t* pixel, int count, Color4 colour) {
    if (count <= 0) {
        return;
    }
    const std::uint8_t first[4] = {colour.r, colour.g, colour.b, colour.a};
    std::memcpy(pixel, first, 4);
    const std::size_t total = static_cast<std::size_t>(count) * 4;
    for (std::size_t done = 4; done < total;) {
        const std::size_t run = std::min(done, total - done);
        std::memcpy(pixel + done, pixel, run);
        done += run;
    }
}

// Draws sprites into an RGBA image whose top row is the screen's top edge.
class Painter {
  public:
    Painter(Image& image, Affine designToPixels) : image_(image), toPixels_(designToPixels) {}

    // Draws the subtree in drawing order: children below (z < 0), the node, the rest.
    void drawTree(const Node& node, double inheritedOpacity) {
        if (!node.visible()) {
            return;
        }
        const double opacity = inheritedOpacity * node.opacity() / 255.0;
        const auto& children = node.children();
        auto above = std::find_if(children.begin(), children.end(),
                                  [](const auto& child) { return child->localZ() >= 0; });
        for (auto it = children.begin(); it != above; ++it) {
            drawTree(**it, opacity);
        }
        if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->texture()) {
            drawSprite(*sprite, opacity);
        }
        for (auto it = above; it != children.end(); ++it) {
            drawTree(**it, opacity);
        }
    }

  private:
    void drawSprite(const Sprite& sprite, double opacity) {
        const Size content = sprite.contentSize();
        if (content.width <= 0 || content.height <= 0 || opacity <= 0) {
            return;
        }
        const Affine toPixels = toPixels_.after(sprite.toWorldTransform());
        const Rect covered = toPixels.applyToRect(Rect{{0, 0}, content});
        const double determinant = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
        if (!(std::abs(determinant) > 1e-12) || !std::isfinite(covered.size.width) ||
            !std::isfinite(covered.size.height)) {
            return;
        }
        const int firstRow = clampedIndex(std::floor(covered.minY()), image_.height);
        const int lastRow = clampedIndex(std::ceil(covered.maxY()), image_.height);
        const int firstColumn = clampedIndex(std::floor(covered.minX()), image_.width);
        const int lastColumn = clampedIndex(std::ceil(covered.maxX()), image_.width);
        const Ink ink{.texture = *sprite.texture(),
                      .toLocal = toPixels.inverse(),
                      .content = content,
                      .tint = sprite.color(),
                      .opacity = static_cast<int>(std::lround(opacity * 255))};
        for (int row = firstRow; row < lastRow; ++row) {
            drawRow(ink, row, firstColumn, lastColumn);
        }
    }

    // What a sprite lays on the pixels it covers, worked out once per sprite.
    struct Ink {
        const Texture& texture;
        Affine toLocal;  // pixel coordinates to the sprite's content space
        Size content;
        Color3 tint;
        int opacity;  // 0–255: the node's own with its ancestors'

        Vec2 localAt(int column, int row) const { return toLocal.apply({column + 0.5, row + 0.5}); }
        bool covers(int column, int row) const {
            const Vec2 local = localAt(column, row);
            return local.x >= 0 && local.x < content.width && local.y >= 0 &&
                   local.y < content.height;
        }
        Color4 tinted(Color4 texel) const {
            if (tint != Color3{}) {
                texel.r = static_cast<std::uint8_t>((texel.r * tint.r + 127) / 255);
                texel.g = static_cast<std::uint8_t>((texel.g * tint.g + 127) / 255);
                texel.b = static_cast<std::uint8_t>((texel.b * tint.b + 127) / 255);
            }
            return texel;
        }
    };

    void drawRow(const Ink& ink, int row, int firstColumn, int lastColumn) {
        const auto [begin, end] = coveredColumns(ink, row, firstColumn, lastColumn);
        if (begin >= end) {
            return;
        }
        std::uint8_t* pixel = pixelAt(begin, row);
        if (!ink.texture.hasPixels()) {
            fillRow(pixel, end - begin, ink.tinted(ink.texture.color()), ink.opacity);
            return;
        }
        // Walks the texture in steps of one pixel along the row.
        const Vec2 start = ink.localAt(begin, row);
        double u = start.x / ink.content.width;
        double v = start.y / ink.content.height;
        const double du = ink.toLocal.a / ink.content.width;
        const double dv = ink.toLocal.b / ink.content.height;
        if (dv == 0) {
            drawLevelRow(ink, pixel, end - begin, u, du, ink.texture.rowAt(v));
            return;
        }
        for (int column = begin; column < end; ++column, pixel += 4, u += du, v += dv) {
            blend(pixel, ink.tinted(ink.texture.sample(u, v)), ink.opacity);
        }
    }

    // A row along which the texture's row stays one (no turn): only the column moves.
    static void drawLevelRow(const Ink& ink, std::uint8_t* pixel, int count, double u, double du,
                             int textureRow) {
        const Texture& texture = ink.texture;
        const std::uint8_t* texels =
            texture.pixels() + static_cast<std::size_t>(textureRow) * texture.pixelWidth() * 4;
        const bool tinted = ink.tint != Color3{};
        for (int i = 0; i < count; ++i, pixel += 4, u += du) {
            const std::uint8_t* texel = texels + static_cast<std::size_t>(texture.columnAt(u)) * 4;
            const Color4 source{texel[0], texel[1], texel[2], texel[3]};
            blend(pixel, tinted ? ink.tinted(source) : source, ink.opacity);
        }
    }

    // `count` pixels of one colour: the same sums as blend(), worked out once for the row.
    static void fillRow(std::uint8_t* pixel, int count, Color4 source, int opacity) {
        const int alpha = (source.a * opacity + 127) / 255;
        if (alpha == 0) {
            return;
        }
        if (alpha == 255) {
            fillPixels(pixel, count, {source.r, source.g, source.b, 255});
            return;
        }
        const int rest = 255 - alpha;
        const int mixed[4] = {source.r * alpha + 127, source.g * alpha + 127,
                              source.b * alpha + 127, 255 * alpha + 127};
        for (int i = 0; i < count; ++i, pixel += 4) {
            for (int channel = 0; channel < 4; ++channel) {
                pixel[channel] =
                    static_cast<std::uint8_t>((mixed[channel] + pixel[channel] * rest) / 255);
            }
        }
    }

    // The columns of the row whose pixel centres fall inside the sprite, as [begin, end).
    // Worked out from the line's crossings with the content box, then settled at both ends
    // with the exact test so that rounding never moves an edge.
    static std::pair<int, int> coveredColumns(const Ink& ink, int row, int first, int last) {
        const Vec2 start = ink.localAt(first, row);
        double low = 0;
        double high = last - first;
        narrowToAxis(start.x, ink.toLocal.a, ink.content.width, low, high);
        narrowToAxis(start.y, ink.toLocal.b, ink.content.height, low, high);
        if (!(low <= high)) {
            low = high = 0;
        }
        int begin = first + clampedIndex(std::ceil(low), last - first);
        int end = std::max(begin, first + clampedIndex(std::floor(high) + 1, last - first));
        while (begin < end && !ink.covers(begin, row)) {
            ++begin;
        }
        while (begin > first && ink.covers(begin - 1, row)) {
            --begin;
        }
        end = std::max(end, begin);
        while (end > begin && !ink.covers(end - 1, row)) {
            --end;
        }
        while (end < last && ink.covers(end, row)) {
            ++end;
        }
        return {begin, end};
    }

    // Keeps the steps t in [low, high] for which 0 <= start + t·step < limit.
    static void narrowToAxis(double start, double step, double limit, double& low, double& high) {
        if (step == 0) {
            if (!(start >= 0 && start < limit)) {
                high = low - 1;
            }
            return;
        }
        const double atZero = -start / step;
        const double atLimit = (limit - start) / step;
        low = std::max(low, std::min(atZero, atLimit));
        high = std::min(high, std::max(atZero, atLimit));
    }

    std::uint8_t* pixelAt(int column, int row) {
        return image_.rgba.data() + (static_cast<std::size_t>(row) * image_.width + column) * 4;
    }

    // Source over destination in 8-bit steps, rounded to the nearest.
    static void blend(std::uint8_t* pixel, Color4 source, int opacity) {
        const int alpha = (source.a * opacity + 127) / 255;
        if (alpha == 0) {
            return;
        }
        if (alpha == 255) {
            pixel[0] = source.r;
            pixel[1] = source.g;
            pixel[2] = source.b;
            pixel[3] = 255;
            return;
        }
        const int rest = 255 - alpha;
        const int mixed[4] = {source.r, source.g, source.b, 255};
        for (int channel = 0; channel < 4; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>(
                (mixed[channel] * alpha + pixel[channel] * rest + 127) / 255);
        }
    }

    Image& image_;
    Affine toPixels_;
};

Image blackImage(Size frame) {
    Image image;
    image.width = static_cast<int>(std::lround(frame.width));
    image.height = static_cast<int>(std::lround(frame.height));
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    fillPixels(image.rgba.data(), image.width * image.height, {0, 0, 0, 255});
    return image;
}

// Design points to image pixels: the view's scale, with the y axis turned to run downwards.
Affine designToPixels(const Engine& engine, Size frame) {
    const View* view = engine.view();
    const double sx = view ? view->scaleX() : frame.width / kDesignWidth;
    const double sy = view ? view->scaleY() : frame.height / kDesignHeight;
    return Affine{.a = sx, .b = 0, .c = 0, .d = -sy, .tx = 0, .ty = frame.height};
}

}  // namespace

Image renderScene(Engine& engine) {
    const Size frame = engine.frameSize();
    Image image = blackImage(frame);
    if (const Scene* scene = engine.director().runningScene()) {
        Painter(image, designToPixels(engine, frame)).drawTree(*scene, 1.0);
    }
    return image;
}

}  // namespace engine
