#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "activities/cake/CakeCatalogue.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"
#include "kit/ActivityFrame.hpp"
#include "kit/AnimatedNodes.hpp"
#include "kit/DragCopy.hpp"
#include "kit/Glide.hpp"
#include "kit/GridStage.hpp"
#include "kit/ItemGrid.hpp"
#include "kit/Phases.hpp"
#include "kit/RubTool.hpp"
#include "kit/StageScript.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
}  // namespace engine

// The cake making activity: six category buttons open a grid of parts; a part dragged from
// the grid onto the cake is placed while the finger moves and stored for the wedding, the
// frosting is rubbed on with a knife, and a placed flower may be thrown into the dust bin.
class GamePlaySceneCake : public ActivityFrame {
  public:
    explicit GamePlaySceneCake(engine::Engine& engine);
    ~GamePlaySceneCake() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // Shows the grid panel, its arrows and the four thumbnails of the current category and
    // page; every other thumbnail is hidden. The grid, once open, stays open.
    void gridFun() override;

  protected:
    void buildContent() override;
    void enterContent() override;
    void entranceFinishedContent() override;
    bool touchDownBeforeCamera(const engine::Touch& touch) override;
    bool touchDownContent(const engine::Touch& touch) override;
    void touchMoveContent(const engine::Touch& touch) override;
    void touchUpContent(const engine::Touch& touch) override;
    std::vector<engine::Node*> cameraHiddenNodes() const override;
    void leavingThroughNext() override;

  private:
    // Where the flower on the cake stands: fixed (or none there), removable once its
    // placement has settled, taken back under the finger, or on its way into the dust bin.
    enum class FlowerPhase { Fixed, Removable, Repicked, Thrown };
    static constexpr PhaseMove<FlowerPhase> kFlowerMoves[] = {
        {FlowerPhase::Fixed, FlowerPhase::Removable},
        {FlowerPhase::Removable, FlowerPhase::Fixed},
        {FlowerPhase::Removable, FlowerPhase::Repicked},
        {FlowerPhase::Repicked, FlowerPhase::Removable},
        {FlowerPhase::Repicked, FlowerPhase::Thrown},
        {FlowerPhase::Thrown, FlowerPhase::Fixed},
    };

    // After the entrance: the curtains sway, the buttons pop up, and 1.5 s later they open.
    static const StageRow<GamePlaySceneCake> kEntrance[];
    // A flower thrown into the dust bin drops in for 1.5 s, then the scene goes on.
    static const StageRow<GamePlaySceneCake> kThrow[];
    // The parts with timelines of their own, in this order.
    enum Animated : std::size_t { Stage, Buttons, Curtains };
    static constexpr AnimatedPart kAnimatedParts[] = {
        {.node = "", .timeline = "cakeMaking.csb"},
        {.node = "girlBtns", .timeline = "cakeBtns.csb"},
        {.node = "curtains", .timeline = "curtains_window.csb"},
    };
    engine::Timeline& stageTimeline() const { return animated.timeline(Stage); }
    engine::Timeline& buttonsTimeline() const { return animated.timeline(Buttons); }

    void loadStage();
    void findControls();

    // True when a removable flower was taken off the cake (the touch is claimed).
    bool takeFlowerBack(engine::Vec2 at);
    void categoryOpened();
    void pick(int category, int item, engine::Vec2 at);

    void place(int category);
    void rub(engine::Vec2 at);
    void completeFrosting();
    void throwFlower();
    void sendBack(int category);
    void returnFlower();
    // The category of a copy, or -1.
    int categoryOf(const engine::Node* copy) const;
    // A flower pick or a category button ends the flower's removability.
    void fixFlower();

    // The names the scene's vocabulary gives its flower state.
    bool flowerRepicked() const { return flowerPhase.is(FlowerPhase::Repicked); }
    // While a flower goes into the bin, the category buttons and the flowers wait.
    bool categoriesBlocked() const { return flowerPhase.is(FlowerPhase::Thrown); }
    bool flowersAllowed() const { return !flowerPhase.is(FlowerPhase::Thrown); }

    // ---- scene state (the grid keeps selectedCategory and gridPage; the grid stage
    // categoryEnabled and speechIndex) ----
    // The item number picked from the grid for the drag in progress.
    int pickedItem = 1;
    // The part being dragged; the knife is held by its rub tool instead.
    DragCopy drag;
    // Each copy's trip onto the cake or back, by category; a new pick or trip of the copy
    // lands the one still running.
    std::array<Glide, cake::kCategoryCount> glides;
    // The frosting's rise: its progress is the opacity of the frosting fading in.
    RubTool knife{cake::kFrostingDone};
    Phases<FlowerPhase> flowerPhase{engine(), FlowerPhase::Fixed, kFlowerMoves};

    // ---- nodes: the layout root is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> stage;
    engine::ParticleEffect* shineStars = nullptr;
    // The layer of each kind on the cake, in the category order, and the frosting below the
    // knife's.
    std::array<engine::Sprite*, cake::kCategoryCount> layers{};
    engine::Sprite* frosting = nullptr;
    std::array<engine::Sprite*, cake::kCategoryCount> copies{};
    engine::Node* dummy = nullptr;
    engine::Node* dustBin = nullptr;
    engine::Sprite* dustBinFlower = nullptr;
    engine::Sprite* plate = nullptr;
    // The stage, its category buttons and its curtains, each running a timeline of its own.
    AnimatedNodes animated;
    // Its thumbnails are created at build and added to the layer at entry.
    std::optional<ItemGrid> grid;
    std::array<GridCategory, cake::kCategoryCount> gridCategories_;
    // A touch goes to the thumbnail drawn in front: a copy that comes back shows its
    // thumbnail whatever page is open, so thumbnails may lie over one another.
    static constexpr GridStageDesc kGridStage{.pick = ThumbnailPick::Frontmost};
    GridStage gridStage{*this, kGridStage};
};
