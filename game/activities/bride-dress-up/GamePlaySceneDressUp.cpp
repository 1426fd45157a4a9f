/*
 * Ties the dress-up activity to the shared wardrobe: the constructor hands the base this scene's
 * frame, catalogue and stage, and createScene passes on the class name of the SceneId that the
 * frame carries.
 */
#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"

#include "activities/bride-dress-up/DressUpCatalogue.hpp"
#include "routes/Routes.hpp"

namespace {

const FrameDesc kFrame{.scene = SceneId::GamePlaySceneDressUp};

}  // namespace

GamePlaySceneDressUp::GamePlaySceneDressUp(engine::Engine& engine)
    : Wardrobe(engine, kFrame, dressup::kCatalogue, dressup::kStage) {}

GamePlaySceneDressUp::~GamePlaySceneDressUp() = default;

std::unique_ptr<engine::Scene> GamePlaySceneDressUp::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneDressUp>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneDressUp)), true);
}
