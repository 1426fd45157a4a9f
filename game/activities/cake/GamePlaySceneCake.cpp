// The cake scene's build: the stage layout, its nodes and timelines, and the item grid.
#include "activities/cake/GamePlaySceneCake.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "routes/Routes.hpp"
#include "services/Touches.hpp"

namespace {

using namespace cake;

// Builds the cake scene: the constructor copies the category names and thumbnail folders, then
// buildContent loads the layout, looks up its nodes and wires the item grid. The raw pointers
// gathered here lead into the tree that stage holds. The touch and drag methods reach them by
// category index, so layers and copies must both keep the order of kCategories.
constexpr std::string_view kStageLayout = "cakeMaking.csb";
constexpr std::array<std::string_view, 5> kStarNames = {"exStar1", "exStar2", "exSta3", "exStar4",
                                                        "exStar5"};
// The plate's glint: four numbered frames of a second each, for ever.
constexpr std::string_view kPlateFrames = "cake/plates/";
constexpr int kPlateFrameCount = 4;
constexpr double kPlateFrameSeconds = 1.0;
constexpr unsigned kForever = static_cast<unsigned>(-1);

// The column stands on the left.
const FrameDesc kFrame{.scene = SceneId::GamePlaySceneCake, .columnX = 60};

}  // namespace

// Fills gridCategories_ ahead of buildContent, because findControls passes that table on when it
// creates the grid.
GamePlaySceneCake::GamePlaySceneCake(engine::Engine& engine) : ActivityFrame(engine, kFrame) {
    for (int c = 0; c < kCategoryCount; ++c) {
        gridCategories_[c] = {kCategories[c].name, kCategories[c].thumbnailFolder};
    }
}

GamePlaySceneCake::~GamePlaySceneCake() = default;

std::unique_ptr<engine::Scene> GamePlaySceneCake::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneCake>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneCake)), true);
}

// loadStage has to come first: plate and the layer pointers are null until it has run, and
// findControls needs the animated parts it loads.
void GamePlaySceneCake::buildContent() {
    loadStage();
    playAnimation(*plate, kPlateFrameCount, kPlateFrames, kPlateFrameSeconds, kForever, false);
    findControls();
    // These four wait for place() to show them. The knife's layer is left out and starts at
    // opacity 0 instead: rub() only raises its opacity, which would never reveal a node hidden by
    // setVisible.
    for (Category kind : {Belt, Flower, Decoration, Texture}) {
        layers[kind]->setVisible(false);
    }
}

void GamePlaySceneCake::loadStage() {
    engine::Layouts& layouts = engine().layouts();
    stage = engine::Held<engine::Node>(layouts.instance(kStageLayout));
    shineStars = stage->child<engine::ParticleEffect>("shineStars");
    // Kept quiet until place() or completeFrosting() resets it when the copy arrives.
    shineStars->stop();
    for (int c = 0; c < kCategoryCount; ++c) {
        layers[c] = stage->child<engine::Sprite>(kCategories[c].layer);
    }
    frosting = stage->child<engine::Sprite>("cake2");
    layers[Knife]->setOpacity(0);
    for (int c = 0; c < kCategoryCount; ++c) {
        copies[c] = stage->child<engine::Sprite>(kCategories[c].dragCopy);
    }
    dummy = stage->child("dummy");
    dustBin = stage->child("dustBin");
    // Looked up under the bin, not the stage; place() gives it the picture of the flower just put
    // on the cake.
    dustBinFlower = dustBin->child<engine::Sprite>("flower");
    // The placed flower is touched to take it off again; parts are dropped on the cake.
    markTouchTargets({copies[Flower], dummy, dustBin});
    plate = stage->child<engine::Sprite>("plate");
    animated.load(layouts, *stage, kAnimatedParts);
}

void GamePlaySceneCake::findControls() {
    std::vector<engine::Node*> categoryButtons;
    for (const CategoryRow& row : kCategories) {
        categoryButtons.push_back(animated.node(Buttons).child(row.button));
    }
    std::vector<engine::ParticleEffect*> stars;
    for (std::string_view star : kStarNames) {
        stars.push_back(stage->child<engine::ParticleEffect>(star));
    }
    // The grid must exist before gridStage.build below, which takes its address through &*grid;
    // dereferencing an empty optional is undefined.
    grid.emplace(engine(), *stage, GridDesc{.categories = gridCategories_, .slots = kGridSlots});
    grid->hide();
    gridStage.build({.stage = &stage,
                     .animated = &animated,
                     .grid = &*grid,
                     .buttons = &buttonsTimeline(),
                     .categoryButtons = std::move(categoryButtons),
                     .stars = std::move(stars)},
                    {.categoriesBlocked = [this] { return categoriesBlocked(); },
                     .categoryOpened = [this](int) { categoryOpened(); }});
}
