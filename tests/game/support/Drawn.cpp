/*
 * Finds where a sprite's picture is opaque, either at one point or as the smallest box round its
 * opaque pixels. Both functions work in the node's own space and use the sprite's transforms to go
 * to or from the space of its tree.
 */
#include "game/support/Drawn.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Textures.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

bool drawsAt(const engine::Sprite& sprite, engine::Vec2 world) {
    const engine::Texture* texture = sprite.texture();
    const engine::Size size = sprite.contentSize();
    if (!texture || size.width <= 0 || size.height <= 0) {
        return false;
    }
    // As fractions of the content size the point no longer depends on the texture's resolution.
    // The ranges are half-open, so the left edge belongs to the picture and the right edge does
    // not.
    const engine::Vec2 local = sprite.toLocal(world);
    const double u = local.x / size.width;
    const double v = local.y / size.height;
    return u >= 0 && u < 1 && v >= 0 && v < 1 && texture->sample(u, v).a > 0;
}

engine::Rect drawnBox(const engine::Sprite& sprite) {
    const engine::Texture* texture = sprite.texture();
    if (!texture) {
        ADD_FAILURE() << sprite.name() << " has no picture";
        return {};
    }
    if (!texture->hasPixels()) {
        // A plain picture draws its whole box in its colour.
        if (texture->color().a == 0) {
            ADD_FAILURE() << sprite.name() << " draws nothing";
            return {};
        }
        return sprite.toWorldTransform().applyToRect({{0, 0}, sprite.contentSize()});
    }
    const int width = texture->pixelWidth();
    const int height = texture->pixelHeight();
    const std::uint8_t* pixels = texture->pixels();
    // The bounds start inside out, so the first opaque pixel sets all four, and left still exceeds
    // right when there was none.
    int left = width, right = -1, top = height, bottom = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (pixels[(static_cast<std::size_t>(row) * width + column) * 4 + 3] > 0) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    if (left > right) {
        ADD_FAILURE() << sprite.name() << " draws nothing";
        return {};
    }
    // Pixel rows count from the top, the node's space from the bottom.
    const engine::Size size = sprite.contentSize();
    // On a 10 by 10 texture over a 20 by 20 node, opaque rows 2 to 4 give a local y of (10 - 1 -
    // 4) * 2 = 10 and a height of 3 * 2 = 6.
    const double du = size.width / width;
    const double dv = size.height / height;
    const engine::Rect local{{left * du, (height - 1 - bottom) * dv},
                             {(right - left + 1) * du, (bottom - top + 1) * dv}};
    return sprite.toWorldTransform().applyToRect(local);
}

}  // namespace gametest
