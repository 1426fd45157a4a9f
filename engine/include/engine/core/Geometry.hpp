#pragma once

#include <cstdint>

namespace engine {

// A point or a vector in points; design space has its origin at the bottom left.
struct Vec2 {
    double x = 0;
    double y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(Size, Size) = default;
};

// An axis-aligned rectangle; `origin` is its bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    // Edges count as inside, so a point on the border hits.
    bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersects(const Rect& other) const {
        return !(maxX() < other.minX() || other.maxX() < minX() || maxY() < other.minY() ||
                 other.maxY() < minY());
    }
    Vec2 centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(Color3, Color3) = default;
};

struct Color4 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(Color4, Color4) = default;
};

// A 2D affine transform: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // `this` after `inner`: apply(inner.apply(p)).
    Affine after(const Affine& inner) const;
    Affine inverse() const;
    // The axis-aligned box that holds `r` once transformed.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace engine
