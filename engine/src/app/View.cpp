#include "engine/app/View.hpp"

namespace engine {

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
}

double View::scaleX() const {
    return design_.width > 0 ? frame_.width / design_.width : 1;
}

double View::scaleY() const {
    return design_.height > 0 ? frame_.height / design_.height : 1;
}

// Screen and design space both have their origin at the bottom left: only the scale differs.
Vec2 View::screenToDesign(Vec2 pixels) const {
    return {pixels.x / scaleX(), pixels.y / scaleY()};
}

Vec2 View::designToScreen(Vec2 point) const {
    return {point.x * scaleX(), point.y * scaleY()};
}

}  // namespace engine
