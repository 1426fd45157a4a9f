// Stand-in pictures drawn from the manifest's shapes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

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

    // Whether the columns a row covers form one run even as rounded: rects, ovals and true
    // triangles do. A line or a flat triangle is tested pixel by pixel.
    bool runs() const {
        if (piece_.kind == ShapeKind::Rect || piece_.kind == ShapeKind::Oval) {
            return true;
        }
        // A triangle flat but for rounding covers stray pixels along its line.
        return piece_.kind == ShapeKind::Triangle && std::abs(turn()) > 1e-6 * width_ * height_;
    }

    // A first guess at the columns whose centres on `row` the piece covers, as [begin, end)
    // within [first, last); the caller settles both ends with covers().
    std::pair<int, int> guess(int row, int first, int last) const {
        const std::vector<double>& n = piece_.numbers;
        const double y = row + 0.5;
        double from = first;
        double to = last;
        switch (piece_.kind) {
            case ShapeKind::Rect:
                from = n[0] * width_ - 0.5, to = n[2] * width_ - 0.5;
                break;
            case ShapeKind::Oval: {
                const double dy = (y - n[1] * height_) / (n[3] * height_);
                const double reach = dy * dy <= 1 ? std::sqrt(1 - dy * dy) * n[2] * width_ : -1;
                from = n[0] * width_ - reach - 0.5, to = n[0] * width_ + reach - 0.5;
                break;
            }
            case ShapeKind::Triangle:
                triangleRow(y, from, to);
                break;
            case ShapeKind::Line:
                break;
        }
        const int begin = std::clamp(static_cast<int>(std::ceil(from)), first, last);
        const int end = std::clamp(static_cast<int>(std::floor(to)) + 1, begin, last);
        return {begin, end};
    }

    // The columns on `row` beyond which the piece surely covers nothing, as [begin, end) within
    // [first, last), for a piece tested pixel by pixel: a line's reach on that row, a pixel to
    // spare on each side; a flat triangle's whole bounds.
    std::pair<int, int> reach(int row, int first, int last) const {
        if (piece_.kind != ShapeKind::Line) {
            return {first, last};
        }
        const Vec2 a = corner(0), b = corner(2);
        const double spare = piece_.numbers[4] * std::min(width_, height_) / 2 + 1;
        const double y = row + 0.5;
        // The stretch of the segment within `spare` of the row, as fractions of its length.
        double from = 0;
        double to = 1;
        if (const double dy = b.y - a.y; dy != 0) {
            const double enter = (y - spare - a.y) / dy, leave = (y + spare - a.y) / dy;
            from = std::max(from, std::min(enter, leave));
            to = std::min(to, std::max(enter, leave));
        } else if (std::abs(a.y - y) > spare) {
            to = from - 1;
        }
        if (!(from <= to)) {
            return {first, first};
        }
        const double x0 = a.x + from * (b.x - a.x), x1 = a.x + to * (b.x - a.x);
        const int begin =
            std::clamp(static_cast<int>(std::floor(std::min(x0, x1) - spare)), first, last);
        const int end =
            std::clamp(static_cast<int>(std::ceil(std::max(x0, x1) + spare)) + 1, begin, last);
        return {begin, end};
    }

  private:
    // Narrows [from, to] to the x (pixel centres, less 0.5) inside the triangle at height y:
    // on the inner side of each edge, the side the third corner lies on.
    double turn() const {
        const Vec2 a = corner(0), b = corner(2), c = corner(4);
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    void triangleRow(double y, double& from, double& to) const {
        const Vec2 a = corner(0), b = corner(2), c = corner(4);
        const double turn = this->turn();
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            // The side at x is level − slope·x; inside, it has the sign of `turn`.
            const double level = (q.x - p.x) * (y - p.y) + (q.y - p.y) * p.x;
            const double slope = (q.y - p.y) * (turn > 0 ? 1 : -1);
            const double signedLevel = level * (turn > 0 ? 1 : -1);
            if (slope > 0) {
                to = std::min(to, signedLevel / slope - 0.5);
            } else if (slope < 0) {
                from = std::max(from, signedLevel / slope - 0.5);
            } else if (signedLevel < 0) {
                to = from - 1;
            }
        }
    }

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

// The run of columns on `row` the piece covers: the guess, then both ends moved pixel by
// pixel until the exact test agrees, so that a rounded guess never moves an edge.
std::pair<int, int> coveredRun(const Coverage& coverage, int row, int first, int last) {
    const double y = row + 0.5;
    auto covered = [&](int column) { return coverage.covers(column + 0.5, y); };
    auto [begin, end] = coverage.guess(row, first, last);
    while (begin < end && !covered(begin)) {
        ++begin;
    }
    while (begin > first && covered(begin - 1)) {
        --begin;
    }
    end = std::max(end, begin);
    while (end > begin && !covered(end - 1)) {
        --end;
    }
    while (end < last && covered(end)) {
        ++end;
    }
    return {begin, end};
}

// `count` pixels of the ink from `pixel` on.
void paint(std::uint8_t* pixel, int count, Color4 ink) {
    const std::uint8_t texel[4] = {ink.r, ink.g, ink.b, ink.a};
    for (int i = 0; i < count; ++i, pixel += 4) {
        std::memcpy(pixel, texel, 4);
    }
}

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
        const bool runs = coverage.runs();
        for (int row = firstRow; row < lastRow; ++row) {
            std::uint8_t* pixels = rgba.data() + static_cast<std::size_t>(row) * width * 4;
            if (runs) {
                const auto [begin, end] = coveredRun(coverage, row, firstColumn, lastColumn);
                paint(pixels + static_cast<std::size_t>(begin) * 4, end - begin, ink);
                continue;
            }
            const auto [begin, end] = coverage.reach(row, firstColumn, lastColumn);
            for (int column = begin; column < end; ++column) {
                if (coverage.covers(column + 0.5, row + 0.5)) {
                    paint(pixels + static_cast<std::size_t>(column) * 4, 1, ink);
                }
            }
        }
    }
    return rgba;
}

}  // namespace engine
