/*
 * Counts the moves of a held tool that touch a zone, from the pick-up until the count is full and
 * the tool lets itself go.
 */
#include "kit/RubTool.hpp"

#include <algorithm>
#include <utility>

#include "kit/Boxes.hpp"
#include "services/Touches.hpp"

void RubTool::restart(int from) {
    progress_ = from;
    held_ = false;
    touching_ = false;
}

void RubTool::pickUp() {
    held_ = true;
}

void RubTool::release() {
    held_ = false;
    touching_ = false;
}

RubMove RubTool::rub(const engine::Node& tool, std::initializer_list<const engine::Node*> zones) {
    if (!held_) {
        return {Rub::Idle};
    }
    const bool onTarget =
        std::any_of(zones.begin(), zones.end(), [&tool](const engine::Node* zone) {
            requireTouchTarget(*zone);
            return meets(tool, *zone);
        });
    if (!onTarget) {
        return {Rub::OffTarget};
    }
    const bool first = !std::exchange(touching_, true);
    // From 0 with a threshold of 210, moves 1 to 210 on target step and move 211 completes.
    if (progress_ < threshold_) {
        ++progress_;
        return {Rub::Stepped, first};
    }
    release();
    return {Rub::Completed, first};
}
