#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

#include "capture/Blend.hpp"
#include "capture/ParticleRows.hpp"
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

using blending::addLight;
using blending::blend;
using blending::fillPixels;
using blending::fillRow;

constexpr double kDesignWidth = 960;
constexpr double kDesignHeight = 640;
// Rows drawn at a time: the band's pixels (120 KB at 960 pixels across) stay in the cache
// while every stroke that crosses it is laid, rather than going out to memory between strokes.
// Measured at 960×640: the black screen alone about 54 µs rather than 63–72, a thousand stars
// over it about 0.03 ms less.
constexpr int kBandRows = 32;

int clampedIndex(double value, int limit) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
}

// What a sprite lays on the pixels it covers, worked out once per sprite.
struct Ink {
    const Texture* texture;
    Affine toLocal{};  // pixel coordinates to the sprite's content space
    Size content;
    Color3 tint;
    int opacity;            // 0–255: the node's own with its ancestors'
    bool additive = false;  // adds its light to the pixels rather than covering them
    // A particle: a few pixels across, drawn by walking its box (see ParticleRows.hpp).
    bool particle = false;
    particlerows::ParticlePlace place{};
    // The picture's tones in the plan, for the fast way; -1 for the plain way.
    int tones = -1;

    Vec2 localAt(int column, int row) const { return toLocal.apply({column + 0.5, row + 0.5}); }
    bool covers(int column, int row) const {
        const Vec2 local = localAt(column, row);
        return local.x >= 0 && local.x < content.width && local.y >= 0 && local.y < content.height;
    }
    Color4 tinted(Color4 texel) const { return blending::tinted(texel, tint); }
};

// One sprite to draw: its ink and the box of pixels it can reach.
struct Stroke {
    Ink ink;
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;

    Stroke(const Ink& laid, int top, int bottom, int left, int right)
        : ink(laid), firstRow(top), lastRow(bottom), firstColumn(left), lastColumn(right) {}
};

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

// Draws one row of a sprite's stroke; `rowPixels` is the image's row `row`, from its first
// column.
void drawRow(const Stroke& stroke, std::uint8_t* rowPixels, int row) {
    const Ink& ink = stroke.ink;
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

// What a plan lists, kept from one plan to the next with the memory it took, so that planning
// the frames of a scene allocates nothing once the scene is as full as it gets.
class Lists {
  public:
    std::vector<Stroke> strokes;

    void clear() {
        strokes.clear();
        tonesUsed_ = 0;
    }
    Stroke& add(const Ink& ink, int firstRow, int lastRow, int firstColumn, int lastColumn) {
        return strokes.emplace_back(ink, firstRow, lastRow, firstColumn, lastColumn);
    }
    // Lists the strokes that cross each band of kBandRows rows, in drawing order: a band then
    // lays its own without looking through every stroke of the screen.
    void sortIntoBands(int height) {
        const auto bands = static_cast<std::size_t>((height + kBandRows - 1) / kBandRows);
        bandStarts_.assign(bands + 1, 0);
        const auto eachBand = [this](auto&& visit) {
            for (std::uint32_t i = 0; i < strokes.size(); ++i) {
                const Stroke& stroke = strokes[i];
                for (int band = stroke.firstRow / kBandRows;
                     band <= (stroke.lastRow - 1) / kBandRows; ++band) {
                    visit(static_cast<std::size_t>(band), i);
                }
            }
        };
        eachBand([this](std::size_t band, std::uint32_t) { ++bandStarts_[band + 1]; });
        for (std::size_t band = 0; band < bands; ++band) {
            bandStarts_[band + 1] += bandStarts_[band];
        }
        // Room for each stroke in two bands, as a particle mostly is, taken at once: a scene
        // whose strokes cross more bands from frame to frame then seldom grows the list.
        bandStrokes_.reserve(2 * strokes.size() + bands);
        bandStrokes_.resize(bandStarts_.back());
        filled_.assign(bandStarts_.begin(), bandStarts_.end() - 1);
        eachBand([this](std::size_t band, std::uint32_t i) { bandStrokes_[filled_[band]++] = i; });
    }
    // The strokes crossing band `band`, as indices into `strokes`; none off the screen.
    std::span<const std::uint32_t> inBand(int band) const {
        const auto b = static_cast<std::size_t>(band);
        if (band < 0 || b + 1 >= bandStarts_.size()) {
            return {};
        }
        return {bandStrokes_.data() + bandStarts_[b], bandStarts_[b + 1] - bandStarts_[b]};
    }
    void reserve(std::size_t more) { strokes.reserve(strokes.size() + more); }
    // The tones of a particle picture, read at its first use in the plan; -1 when the
    // picture is left to the plain way.
    int tonesOf(const Texture& picture) {
        for (std::size_t i = 0; i < tonesUsed_; ++i) {
            if (tones_[i].picture == &picture) {
                return tones_[i].few ? static_cast<int>(i) : -1;
            }
        }
        if (tonesUsed_ == tones_.size()) {
            tones_.emplace_back();
        }
        Toned& toned = tones_[tonesUsed_];
        toned.picture = &picture;
        if (picture.hasPixels()) {
            toned.few =
                toned.tones.read({picture.pixels(), picture.pixelWidth(), picture.pixelHeight()});
        } else {
            // A picture of one colour: a single texel of it, which every walk reads.
            const Color4 colour = picture.color();
            toned.plain = {colour.r, colour.g, colour.b, colour.a};
            toned.few = toned.tones.read({toned.plain.data(), 1, 1});
        }
        const int index = static_cast<int>(tonesUsed_++);
        return toned.few ? index : -1;
    }
    const particlerows::PictureTones& tones(int index) const {
        return tones_[static_cast<std::size_t>(index)].tones;
    }

  private:
    struct Toned {
        const Texture* picture = nullptr;
        bool few = false;
        std::array<std::uint8_t, 4> plain{};
        particlerows::PictureTones tones;
    };
    std::vector<Toned> tones_;
    std::size_t tonesUsed_ = 0;
    std::vector<std::uint32_t> bandStarts_;
    std::vector<std::uint32_t> bandStrokes_;
    std::vector<std::uint32_t> filled_;
};

// Rows [from, to) of a particle; `rowPixels` is the image's row `from`, rows `stride` apart.
void drawParticle(const Ink& ink, const Lists& lists, std::uint8_t* rowPixels, std::size_t stride,
                  int from, int to) {
    const particlerows::ParticleInk particleInk{
        .tint = ink.tint, .opacity = ink.opacity, .additive = ink.additive};
    if (ink.tones >= 0 &&
        ink.place.lastColumn - ink.place.firstColumn < particlerows::ToneInks::kWidestBox) {
        particlerows::ToneInks(lists.tones(ink.tones), particleInk)
            .layRows(ink.place, rowPixels, stride, from, to);
        return;
    }
    const Texture& picture = *ink.texture;
    particlerows::layTexelRows(ink.place,
                               {picture.pixels(), picture.pixelWidth(), picture.pixelHeight()},
                               particleInk, rowPixels, stride, from, to);
}

// Rows [firstRow, firstRow + count) of the plan, inside band `band`, drawn over black into
// `rgba`.
void drawBand(const Lists& lists, int width, int band, int firstRow, int count,
              std::uint8_t* rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    fillPixels(rgba, width * count, {0, 0, 0, 255});
    const int endRow = firstRow + count;
    for (const std::uint32_t i : lists.inBand(band)) {
        const Stroke& stroke = lists.strokes[i];
        const int from = std::max(stroke.firstRow, firstRow);
        const int to = std::min(stroke.lastRow, endRow);
        if (from >= to) {
            continue;
        }
        std::uint8_t* rowPixels = rgba + static_cast<std::size_t>(from - firstRow) * stride;
        if (!stroke.ink.particle) {
            for (int row = from; row < to; ++row, rowPixels += stride) {
                drawRow(stroke, rowPixels, row);
            }
            continue;
        }
        drawParticle(stroke.ink, lists, rowPixels, stride, from, to);
    }
}

// Lists the sprites of a tree in drawing order, each with the pixels it can reach on an image
// whose top row is the screen's top edge.
class Planner {
  public:
    Planner(int width, int height, Affine designToPixels, Lists& lists)
        : width_(width), height_(height), toPixels_(designToPixels), lists_(lists) {}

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
        const int tones = lists_.tonesOf(effect.picture());
        lists_.reserve(effect.alive());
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
                       .particle = true,
                       .tones = tones});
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
    void addStroke(const Affine& toPixels, const Ink& ink) {
        const Rect covered = toPixels.applyToRect(Rect{{0, 0}, ink.content});
        const double determinant = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
        if (!(std::abs(determinant) > 1e-12) || !std::isfinite(covered.size.width) ||
            !std::isfinite(covered.size.height)) {
            return;
        }
        const int firstRow = clampedIndex(std::floor(covered.minY()), height_);
        const int lastRow = clampedIndex(std::ceil(covered.maxY()), height_);
        const int firstColumn = clampedIndex(std::floor(covered.minX()), width_);
        const int lastColumn = clampedIndex(std::ceil(covered.maxX()), width_);
        if (firstRow >= lastRow || firstColumn >= lastColumn) {
            return;
        }
        // Made in its place in the list: a stroke is a few hundred bytes, and copying it twice
        // over cost a particle a tenth of its planning.
        Stroke& stroke = lists_.add(ink, firstRow, lastRow, firstColumn, lastColumn);
        stroke.ink.toLocal = toPixels.inverse();
        if (ink.particle) {
            const Affine& l = stroke.ink.toLocal;
            const double w = ink.content.width;
            const double h = ink.content.height;
            stroke.ink.place = {{l.a / w, l.b / h, l.c / w, l.d / h, l.tx / w, l.ty / h},
                                ink.texture->pixelWidth(),
                                ink.texture->pixelHeight(),
                                stroke.firstColumn,
                                stroke.lastColumn};
        }
    }

    int width_;
    int height_;
    Affine toPixels_;
    Lists& lists_;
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
    Lists lists;
};

SceneRows::SceneRows() : plan_(std::make_unique<Plan>()) {}

SceneRows::SceneRows(Engine& engine) : SceneRows() {
    plan(engine);
}

SceneRows::~SceneRows() = default;

void SceneRows::plan(Engine& engine) {
    const Size frame = engine.frameSize();
    width_ = static_cast<int>(std::lround(frame.width));
    height_ = static_cast<int>(std::lround(frame.height));
    plan_->lists.clear();
    if (const Scene* scene = engine.director().runningScene()) {
        Planner(width_, height_, designToPixels(engine, frame), plan_->lists).addTree(*scene, 1.0);
    }
    plan_->lists.sortIntoBands(height_);
}

void SceneRows::draw(int firstRow, int count, std::uint8_t* rgba) const {
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    const int endRow = firstRow + count;
    for (int from = firstRow; from < endRow;) {
        // Rounded down, above the screen too.
        const int band = from >= 0 ? from / kBandRows : -((kBandRows - 1 - from) / kBandRows);
        const int to = std::min((band + 1) * kBandRows, endRow);
        drawBand(plan_->lists, width_, band, from, to - from, rgba);
        rgba += stride * static_cast<std::size_t>(to - from);
        from = to;
    }
}

void renderScene(Engine& engine, SceneRows& rows, Image& image) {
    rows.plan(engine);
    image.width = rows.width();
    image.height = rows.height();
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    rows.draw(0, image.height, image.rgba.data());
}

Image renderScene(Engine& engine) {
    SceneRows rows;
    Image image;
    renderScene(engine, rows, image);
    return image;
}

}  // namespace engine
