// The dress-up scene's build: the stage layout, its nodes, timelines and the thumbnails.
#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"

#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace {

using namespace dressup;

constexpr std::string_view kStageLayout = "dressUp.csb";
constexpr std::string_view kGirlTimeline = "girl1ForDressUp.csb";
constexpr std::string_view kButtonsTimeline = "dressUpBtns.csb";
constexpr std::string_view kCurtainsTimeline = "curtains.csb";

const FrameDesc kFrame{.scene = SceneId::GamePlaySceneDressUp};

// Walks a '/'-joined chain of child names; the last one must be a sprite.
engine::Sprite* spriteAt(engine::Node& from, std::string_view path) {
    engine::Node* at = &from;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/')) {
        at = at->child(path.substr(0, slash));
        path.remove_prefix(slash + 1);
    }
    return at->child<engine::Sprite>(path);
}

}  // namespace

GamePlaySceneDressUp::GamePlaySceneDressUp(engine::Engine& engine)
    : ActivityFrame(engine, kFrame) {}

GamePlaySceneDressUp::~GamePlaySceneDressUp() = default;

std::unique_ptr<engine::Scene> GamePlaySceneDressUp::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneDressUp>(engine, "GamePlaySceneDressUp", true);
}

void GamePlaySceneDressUp::buildContent() {
    speechRandom.seed(static_cast<std::minstd_rand::result_type>(engine().frame()));
    loadStage();
    findWornNodes();
    findControls();
    createThumbnails();
}

void GamePlaySceneDressUp::loadStage() {
    engine::Layouts& layouts = engine().layouts();
    stage = engine::Held<engine::Node>(layouts.instance(kStageLayout));
    shineStar = stage->child<engine::ParticleEffect>("shineStar");
    shineStar->stop();
    girl = stage->child("girl");
    girlTimeline = engine::Held<engine::Timeline>(layouts.timeline(kGirlTimeline));
}

void GamePlaySceneDressUp::findWornNodes() {
    for (int c = 0; c < kCategoryCount; ++c) {
        for (std::size_t part = 0; part < wornNodes[c].size(); ++part) {
            const WornPart& worn = kCatalogue[c].worn[part];
            wornNodes[c][part] = worn.path.empty() ? nullptr : spriteAt(*girl, worn.path);
        }
    }
}

void GamePlaySceneDressUp::findControls() {
    engine::Layouts& layouts = engine().layouts();
    for (int c = 0; c < kCategoryCount; ++c) {
        previews[c] = stage->child<engine::Sprite>(kCatalogue[c].previewNode);
    }
    girlBtns = stage->child("girlBtns");
    curtains = stage->child("curtains");
    curtainsTimeline = engine::Held<engine::Timeline>(layouts.timeline(kCurtainsTimeline));
    buttonsTimeline = engine::Held<engine::Timeline>(layouts.timeline(kButtonsTimeline));
    for (int c = 0; c < kCategoryCount; ++c) {
        categoryButtons[c] = girlBtns->child(kCatalogue[c].button);
    }
    itemsGrid = stage->child("itemsGrid");
    up = stage->child("up");
    down = stage->child("down");
}

void GamePlaySceneDressUp::createThumbnails() {
    for (int item = 1; item <= kItemCount; ++item) {
        for (int c = 0; c < kCategoryCount; ++c) {
            const CategoryRow& row = kCatalogue[c];
            auto thumbnail =
                engine::Sprite::create(engine(), itemPicture(row.thumbnailFolder, item));
            thumbnail->setName(std::string(row.name) + "Thumb" + std::to_string(item));
            thumbnail->setPosition(kGridSlots[slotOf(item)]);
            thumbnail->setVisible(false);
            thumbnails[c][item - 1] = engine::Held<engine::Sprite>(std::move(thumbnail));
        }
    }
}
