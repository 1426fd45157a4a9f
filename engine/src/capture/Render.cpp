#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/app/View.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/ParticleEffect.hpp"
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

// What a sprite lays on the pixels it covers, worked out once per sprite.
struct Ink {
    const Texture* texture;
    Affine toLocal{};  // pixel coordinates to the sprite's content space
    Size content;
    Color3 tint;
    int opacity;            // 0–255: the node's own with its ancestors'
    bool additive = false;  // adds its light to the pixels rather than covering them
    // A particle: a few pixels across, drawn by walking its box (see drawParticleRow).
    bool particle = false;
    // For a particle: pixel coordinates straight to the picture's 0–1 square, and the
    // inverse of its steps along a row (worked out once, not on each of its short rows).
    Affine toUnit{};
    double perUnitU = 0;
    double perUnitV = 0;

    Vec2 localAt(int column, int row) const { return toLocal.apply({column + 0.5, row + 0.5}); }
    bool covers(int column, int row) const {
        const Vec2 local = localAt(column, row);
        return local.x >= 0 && local.x < content.width && local.y >= 0 && local.y < content.height;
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

// One sprite to draw: its ink and the box of pixels it can reach.
struct Stroke {
    Ink ink;
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// x / 255 for x below 65535 (a blend's sum stays under 255 · 255 + 128), without a
// division, so that a row's loop widens.
std::uint8_t divideBy255(std::uint32_t x) {
    return static_cast<std::uint8_t>((x + (x >> 8) + 1) >> 8);
}

// Source over destination in 8-bit steps, rounded to the nearest.
[[gnu::always_inline]] inline void blend(std::uint8_t* pixel, Color4 source, int opacity) {
    const int alpha = divideBy255(static_cast<std::uint32_t>(source.a * opacity + 127));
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
        pixel[channel] = divideBy255(
            static_cast<std::uint32_t>(mixed[channel] * alpha + pixel[channel] * rest + 127));
    }
}

// Source added to destination, weighted by its alpha, each channel saturating at white.
inline void addLight(std::uint8_t* pixel, Color4 source, int opacity) {
    const int alpha = divideBy255(static_cast<std::uint32_t>(source.a * opacity + 127));
    if (alpha == 0) {
        return;
    }
    const int light[3] = {source.r, source.g, source.b};
    for (int channel = 0; channel < 3; ++channel) {
        const int added =
            pixel[channel] + divideBy255(static_cast<std::uint32_t>(light[channel] * alpha + 127));
        pixel[channel] = static_cast<std::uint8_t>(std::min(added, 255));
    }
}

// `count` pixels of one colour: the same sums as blend(), worked out once for the row.
void fillRow(std::uint8_t* pixel, int count, Color4 source, int opacity) {
    const int alpha = (source.a * opacity + 127) / 255;
    if (alpha == 0) {
        return;
    }
    if (alpha == 255) {
        fillPixels(pixel, count, {source.r, source.g, source.b, 255});
        return;
    }
    // Every sum stays below 255 · 255 + 128 and its division below 65536: 16-bit lanes hold
    // them, eight channels to a vector register rather than four.
    const auto rest = static_cast<std::uint16_t>(255 - alpha);
    const auto weight = static_cast<std::uint16_t>(alpha);
    const std::uint16_t mixed[4] = {static_cast<std::uint16_t>(source.r * weight + 127),
                                    static_cast<std::uint16_t>(source.g * weight + 127),
                                    static_cast<std::uint16_t>(source.b * weight + 127),
                                    static_cast<std::uint16_t>(255 * weight + 127)};
    for (int i = 0; i < count; ++i, pixel += 4) {
        for (int channel = 0; channel < 4; ++channel) {
            const auto sum = static_cast<std::uint16_t>(mixed[channel] + pixel[channel] * rest);
            pixel[channel] =
                static_cast<std::uint8_t>(static_cast<std::uint16_t>(sum + (sum >> 8) + 1) >> 8);
        }
    }
}

// A row along which the texture's row stays one (no turn): only the column moves.
void drawLevelRow(const Ink& ink, std::uint8_t* pixel, int count, double u, double du,
                  int textureRow) {
    const Texture& texture = *ink.texture;
    const std::uint8_t* texels =
        texture.pixels() + static_cast<std::size_t>(textureRow) * texture.pixelWidth() * 4;
    const bool tinted = ink.tint != Color3{};
    for (int i = 0; i < count; ++i, pixel += 4, u += du) {
        const std::uint8_t* texel = texels + static_cast<std::size_t>(texture.columnAt(u)) * 4;
        const Color4 source{texel[0], texel[1], texel[2], texel[3]};
        blend(pixel, tinted ? ink.tinted(source) : source, ink.opacity);
    }
}

// Keeps the steps t in [low, high] for which 0 <= start + t·step < limit.
void narrowToAxis(double start, double step, double limit, double& low, double& high) {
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

// Keeps the steps t in [low, high] for which 0 <= start + t·step <= 1, given 1 / step.
void narrowToUnit(double start, double step, double perStep, double& low, double& high) {
    if (step == 0) {
        if (!(start >= 0 && start <= 1)) {
            high = low - 1;
        }
        return;
    }
    const double atZero = -start * perStep;
    const double atOne = (1 - start) * perStep;
    low = std::max(low, std::min(atZero, atOne));
    high = std::min(high, std::max(atZero, atOne));
}

// A row of a particle's box, [first, last): the pixels whose centres fall inside the picture,
// found from where the row crosses the picture's edges, each sampled in fixed point.
// Particles are many and a few pixels across: settling each short row's ends exactly, as
// sprites do (coveredColumns), made a thousand small stars cost 1.8 ms rather than 1.0.
void drawParticleRow(const Ink& ink, std::uint8_t* rowPixels, int row, int first, int last) {
    const Vec2 start = ink.toUnit.apply({first + 0.5, row + 0.5});
    const double u0 = start.x;
    const double v0 = start.y;
    const double du = ink.toUnit.a;
    const double dv = ink.toUnit.b;
    double low = 0;
    double high = last - first - 1;
    narrowToUnit(u0, du, ink.perUnitU, low, high);
    narrowToUnit(v0, dv, ink.perUnitV, low, high);
    if (!(low <= high)) {
        return;
    }
    const int begin = first + static_cast<int>(std::ceil(low));
    const int end = first + static_cast<int>(std::floor(high)) + 1;
    const Texture& texture = *ink.texture;
    std::uint8_t* pixel = rowPixels + static_cast<std::size_t>(begin) * 4;
    if (!texture.hasPixels()) {
        const Color4 source = ink.tinted(texture.color());
        for (int column = begin; column < end; ++column, pixel += 4) {
            ink.additive ? addLight(pixel, source, ink.opacity) : blend(pixel, source, ink.opacity);
        }
        return;
    }
    // Texel coordinates in 16.16 fixed point along the row, clamped into the picture so that
    // rounding at an edge reads its last texel.
    const std::uint8_t* texels = texture.pixels();
    const int width = texture.pixelWidth();
    const int height = texture.pixelHeight();
    const double scale = 65536.0;
    const auto fixedAt = [&](double unit, int count) {
        return static_cast<std::int64_t>(unit * count * scale);
    };
    const int offset = begin - first;
    std::int64_t x = fixedAt(u0 + du * offset, width);
    std::int64_t y = fixedAt(v0 + dv * offset, height);
    const std::int64_t dx = fixedAt(du, width);
    const std::int64_t dy = fixedAt(dv, height);
    const std::int64_t maxX = (static_cast<std::int64_t>(width) << 16) - 1;
    const std::int64_t maxY = (static_cast<std::int64_t>(height) << 16) - 1;
    // The texels first, then laid down in runs of one texel: a particle's picture is a shape
    // of a few tones, so a row is one or two runs, each laid as one colour (the same sums).
    constexpr int kMost = 128;
    std::uint32_t run[kMost];
    for (int from = begin; from < end; from += kMost) {
        const int count = std::min(kMost, end - from);
        for (int i = 0; i < count; ++i, x += dx, y += dy) {
            const auto cx = static_cast<std::size_t>(std::clamp<std::int64_t>(x, 0, maxX) >> 16);
            const auto cy = static_cast<std::size_t>(std::clamp<std::int64_t>(y, 0, maxY) >> 16);
            std::memcpy(&run[i], texels + ((height - 1 - cy) * width + cx) * 4, 4);
        }
        for (int i = 0; i < count;) {
            int j = i + 1;
            while (j < count && run[j] == run[i]) {
                ++j;
            }
            std::uint8_t texel[4];
            std::memcpy(texel, &run[i], 4);
            if (texel[3] != 0) {
                const Color4 source = ink.tinted({texel[0], texel[1], texel[2], texel[3]});
                std::uint8_t* at = pixel + static_cast<std::size_t>(i) * 4;
                if (ink.additive) {
                    for (int k = i; k < j; ++k, at += 4) {
                        addLight(at, source, ink.opacity);
                    }
                } else {
                    fillRow(at, j - i, source, ink.opacity);
                }
            }
            i = j;
        }
        pixel += static_cast<std::size_t>(count) * 4;
    }
}

// The columns of the row whose pixel centres fall inside the sprite, as [begin, end).
// Worked out from the line's crossings with the content box, then settled at both ends
// with the exact test so that rounding never moves an edge.
std::pair<int, int> coveredColumns(const Ink& ink, int row, int first, int last) {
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

// Draws one row of a stroke; `rowPixels` is the image's row `row`, from its first column.
void drawRow(const Stroke& stroke, std::uint8_t* rowPixels, int row) {
    const Ink& ink = stroke.ink;
    if (ink.particle) {
        drawParticleRow(ink, rowPixels, row, stroke.firstColumn, stroke.lastColumn);
        return;
    }
    const auto [begin, end] = coveredColumns(ink, row, stroke.firstColumn, stroke.lastColumn);
    if (begin >= end) {
        return;
    }
    std::uint8_t* pixel = rowPixels + static_cast<std::size_t>(begin) * 4;
    if (!ink.texture->hasPixels()) {
        fillRow(pixel, end - begin, ink.tinted(ink.texture->color()), ink.opacity);
        return;
    }
    // Walks the texture in steps of one pixel along the row.
    const Vec2 start = ink.localAt(begin, row);
    double u = start.x / ink.content.width;
    double v = start.y / ink.content.height;
    const double du = ink.toLocal.a / ink.content.width;
    const double dv = ink.toLocal.b / ink.content.height;
    if (dv == 0) {
        drawLevelRow(ink, pixel, end - begin, u, du, ink.texture->rowAt(v));
        return;
    }
    for (int column = begin; column < end; ++column, pixel += 4, u += du, v += dv) {
        blend(pixel, ink.tinted(ink.texture->sample(u, v)), ink.opacity);
    }
}

// Lists the sprites of a tree in drawing order, each with the pixels it can reach on an image
// whose top row is the screen's top edge.
class Planner {
  public:
    Planner(int width, int height, Affine designToPixels, std::vector<Stroke>& strokes)
        : width_(width), height_(height), toPixels_(designToPixels), strokes_(strokes) {}

    // Children below (z < 0), the node, the rest.
    void addTree(const Node& node, double inheritedOpacity) {
        if (!node.visible()) {
            return;
        }
        const double opacity = inheritedOpacity * node.opacity() / 255.0;
        const auto& children = node.children();
        auto above = std::find_if(children.begin(), children.end(),
                                  [](const auto& child) { return child->localZ() >= 0; });
        for (auto it = children.begin(); it != above; ++it) {
            addTree(**it, opacity);
        }
        if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->texture()) {
            addSprite(*sprite, opacity);
        } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(&node)) {
            addParticles(*effect, opacity);
        }
        for (auto it = above; it != children.end(); ++it) {
            addTree(**it, opacity);
        }
    }

  private:
    void addSprite(const Sprite& sprite, double opacity) {
        const Size content = sprite.contentSize();
        if (content.width <= 0 || content.height <= 0 || opacity <= 0) {
            return;
        }
        addStroke(toPixels_.after(sprite.toWorldTransform()),
                  {.texture = sprite.texture(),
                   .content = content,
                   .tint = sprite.color(),
                   .opacity = static_cast<int>(std::lround(opacity * 255))});
    }

    // Each particle as its picture, scaled so that its wider side spans the particle's size,
    // centred on the particle and turned as it is.
    void addParticles(const ParticleEffect& effect, double opacity) {
        const Size content = effect.picture().size();
        const double wider = std::max(content.width, content.height);
        if (effect.alive() == 0 || opacity <= 0 || !(wider > 0)) {
            return;
        }
        const bool inEmitter = effect.desc().space == ParticleSpace::Emitter;
        const Affine base = inEmitter ? toPixels_.after(effect.toWorldTransform()) : toPixels_;
        const bool additive = effect.desc().blend == ParticleBlend::Add;
        strokes_.reserve(strokes_.size() + effect.alive());
        for (std::size_t i = 0; i < effect.alive(); ++i) {
            const ParticleLook look = effect.look(i);
            const int alpha = static_cast<int>(std::lround(opacity * look.colour.a));
            if (alpha <= 0 || !(look.size > 0)) {
                continue;
            }
            addStroke(base.after(placed(look, content, look.size / wider)),
                      {.texture = &effect.picture(),
                       .content = content,
                       .tint = {look.colour.r, look.colour.g, look.colour.b},
                       .opacity = alpha,
                       .additive = additive,
                       .particle = true});
        }
    }

    // The particle's picture space to its emitter's (or the stage's): scaled by `scale`
    // about its centre, turned clockwise on screen, at the particle's position.
    static Affine placed(const ParticleLook& look, Size content, double scale) {
        const double radians = -look.turn * std::numbers::pi / 180;
        const double cosine = look.turn == 0 ? 1 : std::cos(radians);
        const double sine = look.turn == 0 ? 0 : std::sin(radians);
        Affine t{.a = cosine * scale, .b = sine * scale, .c = -sine * scale, .d = cosine * scale};
        const Vec2 centre{content.width / 2, content.height / 2};
        t.tx = look.position.x - (t.a * centre.x + t.c * centre.y);
        t.ty = look.position.y - (t.b * centre.x + t.d * centre.y);
        return t;
    }

    // Lists `ink` drawn through `toPixels` when it reaches any pixel; its toLocal is set here.
    void addStroke(const Affine& toPixels, Ink ink) {
        const Rect covered = toPixels.applyToRect(Rect{{0, 0}, ink.content});
        const double determinant = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
        if (!(std::abs(determinant) > 1e-12) || !std::isfinite(covered.size.width) ||
            !std::isfinite(covered.size.height)) {
            return;
        }
        ink.toLocal = toPixels.inverse();
        if (ink.particle) {
            const Affine& l = ink.toLocal;
            const double w = ink.content.width;
            const double h = ink.content.height;
            ink.toUnit = {l.a / w, l.b / h, l.c / w, l.d / h, l.tx / w, l.ty / h};
            ink.perUnitU = ink.toUnit.a == 0 ? 0 : 1 / ink.toUnit.a;
            ink.perUnitV = ink.toUnit.b == 0 ? 0 : 1 / ink.toUnit.b;
        }
        const Stroke stroke{.ink = ink,
                            .firstRow = clampedIndex(std::floor(covered.minY()), height_),
                            .lastRow = clampedIndex(std::ceil(covered.maxY()), height_),
                            .firstColumn = clampedIndex(std::floor(covered.minX()), width_),
                            .lastColumn = clampedIndex(std::ceil(covered.maxX()), width_)};
        if (stroke.firstRow < stroke.lastRow && stroke.firstColumn < stroke.lastColumn) {
            strokes_.push_back(stroke);
        }
    }

    int width_;
    int height_;
    Affine toPixels_;
    std::vector<Stroke>& strokes_;
};

// Design points to image pixels: the view's scale, with the y axis turned to run downwards.
Affine designToPixels(const Engine& engine, Size frame) {
    const View* view = engine.view();
    const double sx = view ? view->scaleX() : frame.width / kDesignWidth;
    const double sy = view ? view->scaleY() : frame.height / kDesignHeight;
    return Affine{.a = sx, .b = 0, .c = 0, .d = -sy, .tx = 0, .ty = frame.height};
}

}  // namespace

struct SceneRows::Plan {
    std::vector<Stroke> strokes;
};

SceneRows::SceneRows(Engine& engine) : plan_(std::make_unique<Plan>()) {
    const Size frame = engine.frameSize();
    width_ = static_cast<int>(std::lround(frame.width));
    height_ = static_cast<int>(std::lround(frame.height));
    if (const Scene* scene = engine.director().runningScene()) {
        Planner(width_, height_, designToPixels(engine, frame), plan_->strokes)
            .addTree(*scene, 1.0);
    }
}

SceneRows::~SceneRows() = default;

void SceneRows::draw(int firstRow, int count, std::uint8_t* rgba) const {
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    fillPixels(rgba, width_ * count, {0, 0, 0, 255});
    const int endRow = firstRow + count;
    for (const Stroke& stroke : plan_->strokes) {
        const int from = std::max(stroke.firstRow, firstRow);
        const int to = std::min(stroke.lastRow, endRow);
        for (int row = from; row < to; ++row) {
            drawRow(stroke, rgba + static_cast<std::size_t>(row - firstRow) * stride, row);
        }
    }
}

Image renderScene(Engine& engine) {
    const SceneRows rows(engine);
    Image image{.width = rows.width(), .height = rows.height(), .rgba = {}};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    rows.draw(0, image.height, image.rgba.data());
    return image;
}

}  // namespace engine
