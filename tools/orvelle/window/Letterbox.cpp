/*
 * Maps points from the window to the picture shown in it, and from there to the game's design
 * area. The constructor fixes scale and place once; a resized window needs a new Letterbox.
 */
#include "window/Letterbox.hpp"

#include <algorithm>

namespace orvelle {

Letterbox::Letterbox(engine::Size window, engine::Size picture)
    : window_(window), picture_(picture) {
    // The tighter axis decides: a 1920x1080 picture in a 960x640 window gives min(0.5, 0.59) =
    // 0.5, shown as 960x540 with 50-point bars above and below.
    scale_ = std::min(window.width / picture.width, window.height / picture.height);
    const engine::Size shown{picture.width * scale_, picture.height * scale_};
    placed_ = {{(window.width - shown.width) / 2, (window.height - shown.height) / 2}, shown};
}

std::optional<engine::Vec2> Letterbox::toPicture(engine::Vec2 window) const {
    const engine::Vec2 inside{(window.x - placed_.origin.x) / scale_,
                              (window.y - placed_.origin.y) / scale_};
    // The far edges are outside: x equal to the width is refused, whereas toPictureClamped can
    // return it.
    if (inside.x < 0 || inside.y < 0 || inside.x >= picture_.width || inside.y >= picture_.height) {
        return std::nullopt;
    }
    return inside;
}

engine::Vec2 Letterbox::toPictureClamped(engine::Vec2 window) const {
    return {std::clamp((window.x - placed_.origin.x) / scale_, 0.0, picture_.width),
            std::clamp((window.y - placed_.origin.y) / scale_, 0.0, picture_.height)};
}

engine::Vec2 pictureToDesign(engine::Vec2 picture, engine::Size screen, engine::Size design) {
    // Subtracting from the height flips y: picture point 960,540 of 1920x1080 becomes 480,320 in a
    // 960x640 design.
    return {picture.x * design.width / screen.width,
            (screen.height - picture.y) * design.height / screen.height};
}

}  // namespace orvelle
