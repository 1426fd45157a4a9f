#pragma once

#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/core/Held.hpp"
#include "kit/ItemGrid.hpp"
#include "kit/SceneLoops.hpp"

class ActivityFrame;
class AnimatedNodes;

namespace engine {
class Node;
class ParticleEffect;
class Timeline;
}  // namespace engine

// A stage whose category buttons open an item grid: what every such scene does alike at its
// entry (the stage on the layer, its timelines, the star and idle-voice loops, the thumbnails)
// and at a touch (a category button, then the pager, then a thumbnail). The scene keeps its
// stage, its entrance show and what a pick does.

// How a touch finds the thumbnail it picks.
enum class ThumbnailPick {
    // The first visible one hit, testing the categories in `pickOrder`.
    InOrder,
    // The visible one drawn over the others (thumbnails may show outside their page).
    Frontmost,
};

struct GridStageDesc {
    // The stars given at build restart together every starPeriod seconds from the entry on.
    double starPeriod = 3.0;
    std::string_view startLine = brideVoice::startLine;
    // Idle voice lines: folder + 0 … idleVoiceCount − 1 + ".mp3".
    std::string_view idleVoices = brideVoice::idleLines;
    int idleVoiceCount = brideVoice::idleLineCount;
    // The buttons' still pose while the grid is open.
    int buttonsStillFrame = 160;
    ThumbnailPick pick = ThumbnailPick::InOrder;
    // The order a touch tests the categories in (number order when empty); must outlive the
    // stage (a static table).
    std::span<const int> pickOrder = {};
};

// The nodes of the scene a grid stage works on, found at build. They are the scene's
// members and live as long as it does.
struct GridStageParts {
    // Added to the layer at entry.
    engine::Held<engine::Node>* stage = nullptr;
    AnimatedNodes* animated = nullptr;
    ItemGrid* grid = nullptr;
    // The buttons' timeline, held still while a category is open.
    engine::Timeline* buttons = nullptr;
    // One per category, in the grid's order.
    std::vector<engine::Node*> categoryButtons = {};
    std::vector<engine::ParticleEffect*> stars = {};
};

// What the scene says at a category press.
struct GridStageHooks {
    // While true no category button opens; none: never.
    std::function<bool()> categoriesBlocked;
    // A category button was taken: the first step, before the buttons hold still, the
    // category is selected and its grid shows; none: nothing.
    std::function<void(int)> categoryOpened;
};

// The grid's answer to a touch-down.
struct GridTouch {
    // An arrow took the touch: the scene goes no further and does not claim it.
    bool pageTurned = false;
    // The thumbnail under the finger, when no page turned.
    std::optional<GridPick> picked = {};
};

class GridStage {
  public:
    // `scene` is the layer the stage goes on; the piece is a member of it.
    GridStage(ActivityFrame& scene, GridStageDesc desc);

    // At build, once the parts are found: seeds the idle voice from the engine's frame.
    void build(GridStageParts parts, GridStageHooks hooks = {});
    // At entry, in this order: the stage onto the layer, its timelines started, the grid
    // hidden, the star loop (when there are stars), the start line, the idle voice loop, the
    // thumbnails onto the layer.
    void enter();
    // Every category button takes touches from now on.
    void openCategories();
    // The category buttons (each open, unblocked one hit: the hook, the buttons still, the
    // category selected, the click, the scene's gridFun()), then the pager (the click and
    // gridFun() on a turn), then the thumbnails.
    GridTouch touchDown(engine::Vec2 at);

    // ---- state, named as the scenes name it (the grid keeps selectedCategory and gridPage) ----
    std::vector<bool> categoryEnabled;
    int speechIndex = 1;
    // Draws the idle voice lines; seeded per scene so that runs replay exactly.
    std::minstd_rand speechRandom;

  private:
    void pressCategory(engine::Vec2 at);
    bool pressPager(engine::Vec2 at);

    ActivityFrame& scene_;
    GridStageDesc desc_;
    GridStageParts parts_;
    GridStageHooks hooks_;
};
