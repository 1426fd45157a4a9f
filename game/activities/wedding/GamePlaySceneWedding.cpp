// The wedding's build: the stage layout, its nodes and timelines, the couple and the cake
// dressed from the stored choices, and the stage items' thumbnails.
#include "activities/wedding/GamePlaySceneWedding.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "routes/Routes.hpp"
#include "services/StoredChoices.hpp"
#include "services/Touches.hpp"

namespace {

using namespace wedding;

constexpr std::string_view kStageLayout = "royalWedding_0.csb";
// The dance floor's stars, "danceBg/exStar1" on.
constexpr int kStarCount = 5;

// The retry stays at scale 0 until the finale; it starts a new wedding.
const FrameDesc kFrame{.scene = SceneId::GamePlaySceneWedding,
                       .nextPicture = "retry.png",
                       .nextScale = 0,
                       .nextScaledOnEnter = false};

// The ten timelines, each run on its node from the entry on; the buttons' is the second.
constexpr std::size_t kButtonsTimeline = 1;
constexpr AnimatedPart kTimelines[] = {
    {.node = "", .timeline = "royalWedding_0.csb"},
    {.node = "btns", .timeline = "weddingBtns.csb"},
    {.node = "bg/clouds", .timeline = "selectionClouds.csb"},
    {.node = "bg2/buggie", .timeline = "buggie.csb"},
    {.node = "bg/buggie2", .timeline = "buggie.csb"},
    {.node = "bg/swing", .timeline = "swing.csb"},
    {.node = "bg5/charWedding", .timeline = "char_wedding.csb"},
    {.node = "charDance", .timeline = "mainChar_1.csb"},
    {.node = "danceBg", .timeline = "danceBg.csb"},
    {.node = "heart", .timeline = "heart.csb"},
};

constexpr GridCategory kGridCategories[] = {
    {.name = kStageItems[0].name, .thumbnailFolder = kStageItems[0].thumbnailFolder},
    {.name = kStageItems[1].name, .thumbnailFolder = kStageItems[1].thumbnailFolder},
    {.name = kStageItems[2].name, .thumbnailFolder = kStageItems[2].thumbnailFolder},
};

}  // namespace

GamePlaySceneWedding::GamePlaySceneWedding(engine::Engine& engine) : ActivityFrame(engine, kFrame) {
    rings[0] = {.home = kRing1Home,
                .heldFrame = kRing1HeldFrame,
                .arrowLoop = "handArrowMove1",
                .wearAnimation = "ringWear1",
                .wear = &GamePlaySceneWedding::wearFirstRing,
                .armed = Stage::FirstRingArmed,
                .held = Stage::FirstRingHeld,
                .worn = Stage::FirstRing};
    rings[1] = {.home = kRing2Home,
                .heldFrame = kRing2HeldFrame,
                .arrowLoop = "handArrowMove2",
                .wearAnimation = "ringWear2",
                .wear = &GamePlaySceneWedding::wearSecondRing,
                .armed = Stage::SecondRingArmed,
                .held = Stage::SecondRingHeld,
                .worn = Stage::SecondRingAndKiss};
}

GamePlaySceneWedding::~GamePlaySceneWedding() = default;

std::unique_ptr<engine::Scene> GamePlaySceneWedding::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneWedding>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneWedding)), true);
}

void GamePlaySceneWedding::buildContent() {
    loadStage();
    findNodes();
    dressCouple(*couple, Parts::Every);
    dressDancers(*root->child("charDance"));
    groomPiece->setVisible(false);
    bridePiece->setVisible(false);
    dressCake();
    grid.emplace(engine(), *root,
                 GridDesc{.categories = kGridCategories, .slots = kGridSlots, .panel = "grid"});
    buildGridStage();
    for (engine::Sprite* item : stageNodes) {
        item->setVisible(false);
    }
    tickBtn->setVisible(false);
}

void GamePlaySceneWedding::loadStage() {
    engine::Layouts& layouts = engine().layouts();
    root = engine::Held<engine::Node>(layouts.instance(kStageLayout));
    endScene = root->child<engine::ParticleEffect>("endScene");
    endScene->stop();
    for (std::size_t i = 0; i < kStageItems.size(); ++i) {
        stageParticles[i] = root->child<engine::ParticleEffect>(kStageItems[i].particle);
        stageParticles[i]->stop();
    }
    animated.load(layouts, *root, kTimelines);
}

void GamePlaySceneWedding::findNodes() {
    buttons = root->child("btns");
    tickBtn = root->child("tickBtn");
    dummy1 = root->child("dummy1");
    dummy2 = root->child("dummy2");
    knife = root->child("knife");
    firstCarriage = root->path("bg2/buggie");
    carriageGirl = root->path("bg/buggie2/girl");
    couple = root->path("bg5/charWedding");
    groomPiece = couple->path(kGroomPiece);
    bridePiece = couple->path(kBridePiece);
    rings[0].ring = root->child<engine::Sprite>("ring1");
    rings[0].closeUp = root->path("screen1/ring");
    rings[0].finger = root->child("finger1");
    rings[1].ring = root->child<engine::Sprite>("ring2");
    rings[1].closeUp = root->path("screen2/ring");
    rings[1].finger = root->child("finger2");
    // Each ring is picked up by a touch and worn once it meets its finger.
    markTouchTargets({tickBtn, dummy1, dummy2, knife, rings[0].ring, rings[0].finger, rings[1].ring,
                      rings[1].finger});
    for (std::size_t i = 0; i < kStageItems.size(); ++i) {
        stageNodes[i] = root->path<engine::Sprite>(kStageItems[i].node);
    }
}

// The category buttons wait while an item is being placed; opening one hides the tick.
void GamePlaySceneWedding::buildGridStage() {
    GridStageParts parts{.stage = &root,
                         .animated = &animated,
                         .grid = &*grid,
                         .buttons = &animated.timeline(kButtonsTimeline)};
    for (const StageItem& item : kStageItems) {
        parts.categoryButtons.push_back(buttons->child(item.button));
    }
    for (int i = 1; i <= kStarCount; ++i) {
        parts.stars.push_back(
            root->path<engine::ParticleEffect>("danceBg/exStar" + std::to_string(i)));
    }
    gridStage.build(std::move(parts), {.categoriesBlocked = [this] { return categoriesBlocked(); },
                                       .categoryOpened = [this](int) { categoryOpened(); }});
}

// Item 1 (or never dressed) keeps the layout's own picture. The couple at the altar has
// every part; a dancing figure may have only some of them.
void GamePlaySceneWedding::dressCouple(engine::Node& who, Parts parts) {
    for (const DressRow& row : kDressing) {
        const int item = DressUpChoice::item(store.getInt(row.key));
        if (item <= 1) {
            continue;
        }
        engine::Sprite* part = parts == Parts::Every
                                   ? who.path<engine::Sprite>(row.path)
                                   : dynamic_cast<engine::Sprite*>(who.findPath(row.path));
        if (part) {
            showIfPackaged(*part, row.folder, item);
        }
    }
}

// The dancers are the same pair, dressed alike: our figure holds the wedding couple as
// "couple", another may hold the bones itself.
void GamePlaySceneWedding::dressDancers(engine::Node& figure) {
    engine::Node* const pair = figure.findChild(kDancingPair);
    dressCouple(pair ? *pair : figure, Parts::Found);
}

void GamePlaySceneWedding::dressCake() {
    engine::Node& table = *root->child("bg5");
    for (const CakeRow& row : kCakeLayers) {
        const int item = CakeChoice::item(store.getInt(row.key, CakeChoice::store(row.neverMade)));
        showIfPackaged(*table.child<engine::Sprite>(row.node), row.folder, item);
    }
}

// A value with no picture (a cake layer never made, a value written by hand) leaves the
// layer as the layout made it: a player never sees a broken couple or cake.
void GamePlaySceneWedding::showIfPackaged(engine::Sprite& sprite, std::string_view folder,
                                          int item) {
    if (item < 1 || item > kItemCount) {
        return;
    }
    const std::string picture = itemPicture(folder, item);
    if (engine().textures().exists(picture)) {
        sprite.setPicture(picture);
    }
}
