#include "activities/cake/GamePlaySceneCake.hpp"

namespace {

// The column stands on the left.
const FrameDesc kFrame{.scene = SceneId::GamePlaySceneCake, .columnX = 60};

}  // namespace

GamePlaySceneCake::GamePlaySceneCake(engine::Engine& engine) : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneCake::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneCake>(engine, "GamePlaySceneCake", true);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneCake::entranceFinishedContent() {
    offerCamera();
}
