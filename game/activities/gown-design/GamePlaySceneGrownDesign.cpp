#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"

namespace {

const FrameDesc kFrame{.scene = SceneId::GamePlaySceneGrownDesign};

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
