// Stand-in pictures drawn from the manifest's shapes.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/assets/Manifests.hpp"

namespace engine {

namespace {

Color4 toned(Color4 colour, ShapeTone tone) {
    auto scaled = [](std::uint8_t channel, double by) {
        return static_cast<std::uint8_t>(std::lround(channel * by));
    };
    auto lifted = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>((channel + 255 + 1) / 2);
    };
    switch (tone) {
        case ShapeTone::Base:
            return colour;
        case ShapeTone::Dark:
            return {scaled(colour.r, 0.6), scaled(colour.g, 0.6), scaled(colour.b, 0.6), colour.a};
        case ShapeTone::Light:
            return {lifted(colour.r), lifted(colour.g), lifted(colour.b), colour.a};
        case ShapeTone::White:
            return {255, 255, 255, colour.a};
        case ShapeTone::Clear:
            break;
    }
    return {0, 0, 0, 0};
}

// Whether a piece covers a point given in pixels; `scale` turns unit coordinates to pixels.
class Coverage {
  public:
    Coverage(const ShapePiece& piece, double width, double height)
        : piece_(piece), width_(width), height_(height) {}

    bool covers(double x, double y) const {
        const std::vector<double>& n = piece_.numbers;
        switch (piece_.kind) {
            case ShapeKind::Rect:
                return x >= n[0] * width_ && x < n[2] * width_ && y >= n[1] * height_ &&
                       y < n[3] * height_;
            case ShapeKind::Oval: {
                const double dx = (x - n[0] * width_) / (n[2] * width_);
                const double dy = (y - n[1] * height_) / (n[3] * height_);
                return dx * dx + dy * dy <= 1;
            }
            case ShapeKind::Triangle:
                return inTriangle(x, y);
            case ShapeKind::Line:
                return nearSegment(x, y);
        }
        return false;
    }

    // The pixels the piece can cover, a little generously.
    Rect bounds() const {
        const std::vector<double>& n = piece_.numbers;
        switch (piece_.kind) {
            case ShapeKind::Rect:
                return spanning({corner(0), corner(2)}, 0);
            case ShapeKind::Oval:
                return spanning({{(n[0] - n[2]) * width_, (n[1] - n[3]) * height_},
                                 {(n[0] + n[2]) * width_, (n[1] + n[3]) * height_}},
                                1);
            case ShapeKind::Triangle:
                return spanning({corner(0), corner(2), corner(4)}, 1);
            case ShapeKind::Line:
                return spanning({corner(0), corner(2)}, n[4] * std::min(width_, height_) / 2 + 1);
        }
        return {};
    }

  private:
    static Rect spanning(std::initializer_list<Vec2> points, double margin) {
        double minX = points.begin()->x, maxX = minX, minY = points.begin()->y, maxY = minY;
        for (const Vec2 p : points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        return {{minX - margin, minY - margin},
                {maxX - minX + 2 * margin, maxY - minY + 2 * margin}};
    }
    Vec2 corner(std::size_t first) const {
        return {piece_.numbers[first] * width_, piece_.numbers[first + 1] * height_};
    }
    bool inTriangle(double x, double y) const {
        const Vec2 a = corner(0), b = corner(2), c = corner(4);
        auto side = [x, y](Vec2 p, Vec2 q) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        const double ab = side(a, b), bc = side(b, c), ca = side(c, a);
        return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
    }
    // The width is a fraction of the picture's smaller side.
    bool nearSegment(double x, double y) const {
        const Vec2 a = corner(0), b = corner(2);
        const double half = piece_.numbers[4] * std::min(width_, height_) / 2;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
        return ex * ex + ey * ey <= half * half;
    }

    const ShapePiece& piece_;
    double width_;
    double height_;
};

}  // namespace

std::vector<std::uint8_t> drawShape(const Shape& shape, Color4 colour, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (const ShapePiece& piece : shape.pieces) {
        const Color4 ink = toned(colour, piece.tone);
        const Coverage coverage(piece, width, height);
        const Rect bounds = coverage.bounds();
        const int firstRow = std::clamp(static_cast<int>(std::floor(bounds.minY())), 0, height);
        const int lastRow = std::clamp(static_cast<int>(std::ceil(bounds.maxY())), 0, height);
        const int firstColumn = std::clamp(static_cast<int>(std::floor(bounds.minX())), 0, width);
        const int lastColumn = std::clamp(static_cast<int>(std::ceil(bounds.maxX())), 0, width);
        for (int row = firstRow; row < lastRow; ++row) {
            std::uint8_t* pixel =
                rgba.data() + (static_cast<std::size_t>(row) * width + firstColumn) * 4;
            for (int column = firstColumn; column < lastColumn; ++column, pixel += 4) {
                if (coverage.covers(column + 0.5, row + 0.5)) {
                    pixel[0] = ink.r;
                    pixel[1] = ink.g;
                    pixel[2] = ink.b;
                    pixel[3] = ink.a;
                }
            }
        }
    }
    return rgba;
}

}  // namespace engine
