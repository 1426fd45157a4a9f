#pragma once

#include <string>

#include "engine/core/Geometry.hpp"

namespace engine {

enum class ResolutionPolicy {
    // The design area is stretched to the whole screen, each axis on its own.
    ExactFit,
};

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// The window onto the device's screen: maps design points to screen pixels.
class View {
  public:
    View(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) {}

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size size) { frame_ = size; }

    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    // Screen pixels per design point on each axis.
    double scaleX() const;
    double scaleY() const;

    Vec2 screenToDesign(Vec2 pixels) const;
    Vec2 designToScreen(Vec2 point) const;

  private:
    std::string name_;
    Size frame_;
    Size design_{960, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
