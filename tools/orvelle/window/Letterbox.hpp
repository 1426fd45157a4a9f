#pragma once

#include <optional>

#include "engine/core/Geometry.hpp"

namespace orvelle {

// Where the screen's picture stands in a window of any size: as large as fits with its
// aspect kept, centred, bars on the two other sides. Window and picture pixels run from the
// top left corner.
class Letterbox {
  public:
    Letterbox(engine::Size window, engine::Size picture);

    engine::Size window() const { return window_; }
    // The picture's place in the window (origin top left).
    engine::Rect placed() const { return placed_; }
    // Window pixels a picture pixel.
    double scale() const { return scale_; }
    // The picture pixel under a window point; nullopt in the bars or outside.
    std::optional<engine::Vec2> toPicture(engine::Vec2 window) const;
    // The same, kept to the picture's edges (a finger dragged into the bars stays on them).
    engine::Vec2 toPictureClamped(engine::Vec2 window) const;

  private:
    engine::Size window_;
    engine::Size picture_;
    engine::Rect placed_;
    double scale_ = 1;
};

// The design point (y up) under a picture pixel (y down) of a screen of `screen` pixels
// whose design area is `design`, stretched to it on each axis as the view does.
engine::Vec2 pictureToDesign(engine::Vec2 picture, engine::Size screen, engine::Size design);

}  // namespace orvelle
