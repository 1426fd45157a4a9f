#include "activities/make-up/GamePlaySceneMakeUp.hpp"

#include "activities/cake/GamePlaySceneCake.hpp"

namespace {

// Next opens the cake, after an interstitial request.
const FrameDesc kFrame{.next = {.target = &GamePlaySceneCake::createScene, .interScene = true}};

}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp(engine::Engine& engine) : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneMakeUp::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneMakeUp>(engine, "GamePlaySceneMakeUp", true);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneMakeUp::entranceFinishedContent() {
    offerCamera();
}
