/*
 * Composes and inverts 2D affine transforms and finds the bounds of transformed rectangles.
 */
#include "engine/core/Geometry.hpp"

#include <algorithm>
#include <limits>

namespace engine {

// The inner transform acts first. An outer scale of 2 after an inner shift of 3 along x gives tx =
// 2 * 3 = 6.
Affine Affine::after(const Affine& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0) {
        // A collapsed transform (a node scaled to zero) has no inverse: every point maps to
        // "nowhere", so no hit test can succeed through it.
        const double nowhere = std::numeric_limits<double>::quiet_NaN();
        return {0, 0, 0, 0, nowhere, nowhere};
    }
    const double ia = d / det;
    const double ib = -b / det;
    const double ic = -c / det;
    const double id = a / det;
    // The translation is undone through the inverted matrix: scale 2 with tx 6 gives ia 0.5 and a
    // new tx of -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Rotation can make any corner the extreme one, so all four are mapped; the result is their
// axis-aligned bounding box.
Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 corners[] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                            apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    double minX = corners[0].x, maxX = corners[0].x;
    double minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace engine
