#pragma once

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "activities/bride-dress-up/DressUpCatalogue.hpp"
#include "activities/frame/ActivityFrame.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
}  // namespace engine

// The bride dress-up activity: six category buttons open a grid of thumbnails; a chosen item
// flies onto the bride, she wears it and reacts, and the choice is stored for the wedding.
class GamePlaySceneDressUp : public ActivityFrame {
  public:
    explicit GamePlaySceneDressUp(engine::Engine& engine);
    ~GamePlaySceneDressUp() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // Shows the grid panel, its arrows and the four thumbnails of the current category and
    // page; every other thumbnail is hidden.
    void gridFun() override;
    // Hides the grid panel, its arrows and every thumbnail.
    void gridFunOut() override;

  protected:
    void buildContent() override;
    void enterContent() override;
    void entranceFinishedContent() override;
    bool touchDownContent(const engine::Touch& touch) override;
    std::vector<engine::Node*> cameraHiddenNodes() const override;

  private:
    using Thumbnails = std::array<engine::Held<engine::Sprite>, dressup::kItemCount>;

    void loadStage();
    void findWornNodes();
    void findControls();
    void createThumbnails();
    void startIdleVoiceLoop();
    void hideThumbnails();

    void pressCategory(engine::Vec2 at);
    // True when an arrow took the touch (it is then not claimed).
    bool pressPager(engine::Vec2 at);
    void pressThumbnail(engine::Vec2 at);
    void chooseItem(int category, int item);
    void flyPreview(int category, int item);
    void startReaction(int category);
    void putOn(int category, int item);

    // ---- scene state ----
    int selectedCategory = 0;
    int gridPage = 0;
    std::array<bool, dressup::kCategoryCount> categoryEnabled{};
    bool itemBusy = false;
    int speechIndex = 1;
    // Draws the idle voice lines; seeded per scene so that runs replay exactly.
    std::minstd_rand speechRandom;

    // ---- nodes: the layout root is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> stage;
    engine::ParticleEffect* shineStar = nullptr;
    engine::Node* girl = nullptr;
    engine::Node* girlBtns = nullptr;
    engine::Node* curtains = nullptr;
    engine::Node* itemsGrid = nullptr;
    engine::Node* up = nullptr;
    engine::Node* down = nullptr;
    std::array<engine::Node*, dressup::kCategoryCount> categoryButtons{};
    std::array<engine::Sprite*, dressup::kCategoryCount> previews{};
    // The worn nodes of each category, in the catalogue's order (null past the row's parts).
    std::array<std::array<engine::Sprite*, 2>, dressup::kCategoryCount> wornNodes{};
    engine::Held<engine::Timeline> girlTimeline;
    engine::Held<engine::Timeline> buttonsTimeline;
    engine::Held<engine::Timeline> curtainsTimeline;
    // Created at build, added to the layer at entry.
    std::array<Thumbnails, dressup::kCategoryCount> thumbnails;
};
