#include "activities/make-up/GamePlaySceneMakeUp.hpp"

namespace {

const FrameDesc kFrame{.scene = SceneId::GamePlaySceneMakeUp};

}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp(engine::Engine& engine) : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneMakeUp::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneMakeUp>(engine, "GamePlaySceneMakeUp", true);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneMakeUp::entranceFinishedContent() {
    offerCamera();
}
