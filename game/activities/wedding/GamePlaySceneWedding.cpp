#include "activities/wedding/GamePlaySceneWedding.hpp"

namespace {

// The retry stays at scale 0 until the finale; it starts a new wedding.
const FrameDesc kFrame{.scene = SceneId::GamePlaySceneWedding,
                       .nextPicture = "retry.png",
                       .nextScale = 0,
                       .nextScaledOnEnter = false};

}  // namespace

GamePlaySceneWedding::GamePlaySceneWedding(engine::Engine& engine)
    : ActivityFrame(engine, kFrame) {}

std::unique_ptr<engine::Scene> GamePlaySceneWedding::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneWedding>(engine, "GamePlaySceneWedding", true);
}

// Until the activity's own content lands, the camera is offered once the scene is on stage.
void GamePlaySceneWedding::entranceFinishedContent() {
    offerCamera();
}
