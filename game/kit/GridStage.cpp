/*
 * Drives a category-and-grid scene from three calls: build stores the parts and hooks, enter puts
 * the stage on the layer and starts its loops, and touchDown routes each touch. Build has to come
 * first, since the others use the stored parts unchecked. Category buttons stay closed until
 * openCategories. The selection and page live in the grid, and the scene's gridFun() is called
 * after either changes.
 */
#include "kit/GridStage.hpp"

#include <cassert>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "kit/ActivityFrame.hpp"
#include "kit/AnimatedNodes.hpp"
#include "services/Music.hpp"
#include "services/Touches.hpp"

namespace {

constexpr int kStageDepth = 1;
constexpr int kThumbnailDepth = 2;

}  // namespace

GridStage::GridStage(ActivityFrame& scene, GridStageDesc desc) : scene_(scene), desc_(desc) {}

void GridStage::build(GridStageParts parts, GridStageHooks hooks) {
    assert(parts.stage && parts.animated && parts.grid && parts.buttons &&
           "grid stage: build needs the stage, its timelines, the grid and the buttons");
    speechRandom.seed(static_cast<std::minstd_rand::result_type>(scene_.engine().frame()));
    parts_ = std::move(parts);
    hooks_ = std::move(hooks);
    // One flag per button, so the index of a button is also valid here.
    categoryEnabled.assign(parts_.categoryButtons.size(), false);
    for (engine::Node* button : parts_.categoryButtons) {
        markTouchTargets({button});
    }
}

void GridStage::enter() {
    scene_.addChild(parts_.stage->take(), kStageDepth);
    parts_.animated->start();
    parts_.grid->hide();
    if (!parts_.stars.empty()) {
        startStarLoop(scene_, parts_.stars, desc_.starPeriod);
    }
    scene_.playEffect(desc_.startLine);
    startIdleVoiceLoop(scene_, speechRandom, speechIndex, desc_.idleVoices, desc_.idleVoiceCount);
    parts_.grid->addTo(scene_, kThumbnailDepth);
}

void GridStage::openCategories() {
    categoryEnabled.assign(categoryEnabled.size(), true);
}

// A category press does not end the touch: the same point still goes to the pager and the
// thumbnails.
GridTouch GridStage::touchDown(engine::Vec2 at) {
    pressCategory(at);
    if (pressPager(at)) {
        return {.pageTurned = true};
    }
    const ItemGrid& grid = *parts_.grid;
    return {.picked = desc_.pick == ThumbnailPick::Frontmost ? grid.frontmost(at)
                                                             : grid.pick(at, desc_.pickOrder)};
}

void GridStage::pressCategory(engine::Vec2 at) {
    for (std::size_t c = 0; c < parts_.categoryButtons.size(); ++c) {
        // Asked again for each button, because the hook run for an earlier one may change the
        // answer. The loop goes on after a hit, so where two open buttons overlap the later one
        // stays selected.
        const bool blocked = hooks_.categoriesBlocked && hooks_.categoriesBlocked();
        if (blocked || !categoryEnabled[c] || !hits(*parts_.categoryButtons[c], at)) {
            continue;
        }
        const int category = static_cast<int>(c);
        if (hooks_.categoryOpened) {
            hooks_.categoryOpened(category);
        }
        parts_.buttons->holdAt(desc_.buttonsStillFrame);
        // Set before gridFun() runs, so the scene already finds the new category there.
        parts_.grid->selectedCategory = category;
        scene_.playEffect(kSelectionSound);
        scene_.gridFun();
    }
}

bool GridStage::pressPager(engine::Vec2 at) {
    if (!parts_.grid->turnPage(at)) {
        return false;
    }
    scene_.playEffect(kSelectionSound);
    scene_.gridFun();
    return true;
}
