#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"

namespace {

// Next opens the bride dress-up with a fade, after an interstitial request.
const FrameDesc kFrame{.next = {.target = &GamePlaySceneDressUp::createScene}};

}  // namespace

GamePlaySceneGrownDesign::GamePlaySceneGrownDesign(engine::Engine& engine)
    : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneGrownDesign::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneGrownDesign>(engine, "GamePlaySceneGrownDesign", false);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneGrownDesign::entranceFinishedContent() {
    offerCamera();
}
