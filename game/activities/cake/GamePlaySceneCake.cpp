#include "activities/cake/GamePlaySceneCake.hpp"

#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"

namespace {

// The column stands on the left; next opens the groom dress-up, after an interstitial request.
const FrameDesc kFrame{.columnX = 60,
                       .next = {.target = &GamePlaySceneDressUp1::createScene, .interScene = true}};

}  // namespace

GamePlaySceneCake::GamePlaySceneCake(engine::Engine& engine) : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneCake::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneCake>(engine, "GamePlaySceneCake", true);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneCake::entranceFinishedContent() {
    offerCamera();
}
