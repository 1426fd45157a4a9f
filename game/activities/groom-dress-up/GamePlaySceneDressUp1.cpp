#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"

namespace {

// Next opens the wedding once the rewarded video was watched: the unlock is polled.
const FrameDesc kFrame{.scene = SceneId::GamePlaySceneDressUp1, .pollsUnlocks = true};

}  // namespace

GamePlaySceneDressUp1::GamePlaySceneDressUp1(engine::Engine& engine)
    : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneDressUp1::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneDressUp1>(engine, "GamePlaySceneDressUp1", true);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneDressUp1::entranceFinishedContent() {
    offerCamera();
}
