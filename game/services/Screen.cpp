/*
 * Truncates the scaled design height toward zero: a scale of 1.5 and height 853 give 1279.
 */
#include "services/Screen.hpp"

#include "engine/app/View.hpp"
#include "engine/core/Engine.hpp"

int screenHeightPixels(const engine::Engine& engine) {
    const engine::View* view = engine.view();
    if (!view) {
        return 0;
    }
    return static_cast<int>(view->scaleY() * view->designSize().height);
}
