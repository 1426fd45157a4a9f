#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"

#include "activities/bride-dress-up/DressUpCatalogue.hpp"

namespace {

const FrameDesc kFrame{.scene = SceneId::GamePlaySceneDressUp};

// The bride on her stage, the buttons' panel and the curtains, each with its timeline.
const WardrobeDesc kStage{
    .stageLayout = "dressUp.csb",
    .figure = "girl",
    .figureTimeline = "girl1ForDressUp.csb",
    .idle = "see",
    .buttonsTimeline = "dressUpBtns.csb",
    .curtainsTimeline = "curtains.csb",
    .gridSlots = dressup::kGridSlots,
};

}  // namespace

GamePlaySceneDressUp::GamePlaySceneDressUp(engine::Engine& engine)
    : Wardrobe(engine, kFrame, dressup::kCatalogue, kStage) {}

GamePlaySceneDressUp::~GamePlaySceneDressUp() = default;

std::unique_ptr<engine::Scene> GamePlaySceneDressUp::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneDressUp>(engine, "GamePlaySceneDressUp", true);
}
