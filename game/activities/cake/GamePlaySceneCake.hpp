#pragma once

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "activities/cake/CakeCatalogue.hpp"
#include "activities/frame/ActivityFrame.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"
#include "kit/ItemGrid.hpp"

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
    bool touchDownContent(const engine::Touch& touch) override;
    void touchMoveContent(const engine::Touch& touch) override;
    void touchUpContent(const engine::Touch& touch) override;
    std::vector<engine::Node*> cameraHiddenNodes() const override;
    void leavingThroughNext() override;

  private:
    void loadStage();
    void findControls();
    void startStarLoop();
    void startVoiceLoop();

    // True when a removable flower was taken off the cake (the touch is claimed).
    bool takeFlowerBack(engine::Vec2 at);
    void pressCategory(engine::Vec2 at);
    // True when an arrow took the touch (it is then not claimed).
    bool pressPager(engine::Vec2 at);
    void pressThumbnail(engine::Vec2 at);
    void pick(int category, int item, engine::Vec2 at);

    // The drag copy follows the finger; true when it has reached the drop zone.
    bool dragOnto(engine::Sprite& copy, const engine::Node& zone, engine::Vec2 at);
    void place(int category);
    void rub();
    void completeFrosting();
    void throwFlower();
    void sendBack(int category);
    void returnFlower();

    // ---- scene state (the grid keeps selectedCategory and gridPage) ----
    std::array<bool, cake::kCategoryCount> categoryEnabled{};
    bool categoriesBlocked = false;
    // The item number picked from the grid for the drag in progress.
    int pickedItem = 1;
    std::array<bool, cake::kCategoryCount> dragging{};
    bool rubbingStarted = false;
    bool flowerRemovable = false;
    bool flowerRepicked = false;
    bool flowersAllowed = true;
    int speechIndex = 0;
    // Draws the idle voice lines; seeded per scene so that runs replay exactly.
    std::minstd_rand speechRandom;

    // ---- nodes: the layout root is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> stage;
    engine::ParticleEffect* shineStars = nullptr;
    std::array<engine::ParticleEffect*, 5> stars{};
    // The layer of each kind on the cake, in the category order, and the frosting below the
    // knife's.
    std::array<engine::Sprite*, cake::kCategoryCount> layers{};
    engine::Sprite* frosting = nullptr;
    std::array<engine::Sprite*, cake::kCategoryCount> copies{};
    engine::Node* dummy = nullptr;
    engine::Node* dustBin = nullptr;
    engine::Sprite* dustBinFlower = nullptr;
    engine::Node* girlBtns = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Node* curtains = nullptr;
    std::array<engine::Node*, cake::kCategoryCount> categoryButtons{};
    engine::Held<engine::Timeline> stageTimeline;
    engine::Held<engine::Timeline> buttonsTimeline;
    engine::Held<engine::Timeline> curtainsTimeline;
    // Its thumbnails are created at build and added to the layer at entry.
    std::optional<ItemGrid> grid;
    std::array<GridCategory, cake::kCategoryCount> gridCategories_;
};
