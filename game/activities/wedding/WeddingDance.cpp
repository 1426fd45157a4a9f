// The end of the wedding: the music change, the retry button and the dancing couple's endless
// choreography.
#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/Sprite.hpp"
#include "kit/StageScript.hpp"

namespace {

using Row = StageRow<GamePlaySceneWedding>;
using W = GamePlaySceneWedding;

}  // namespace

// The retry button appears, the dance music takes over and the camera is offered again.
void GamePlaySceneWedding::finale() {
    nextButton->setScale(1.0, 1.0);
    stopbackGroundMusic();
    playbackGroundMusic("sounds/bgMusic.mp3");
    offerCamera();
}

// One round lasts 25.334 s; its first move starts 2.7 s in, from the rest pose.
void GamePlaySceneWedding::dance() {
    static constexpr Row kRound[] = {
        {.name = "dance round",
         .wait = 2.7,
         .node = "charDance",
         .holdAt = 165,
         .animation = "handsup"},
        {.wait = 4.167, .node = "charDance", .animation = "dance1"},
        {.wait = 4.167, .node = "charDance", .animation = "kissHand"},
        {.wait = 4.6667, .node = "charDance", .animation = "clapping"},
        {.wait = 4.6667},
        {.wait = 0.3333, .node = "charDance", .animation = "dance2"},
        {.wait = 3.3333, .node = "charDance", .animation = "pickGirl"},
        {.wait = 1.3},
    };
    run(engine::act::forever(stageScript<W>(*this, *root, kRound)));
}
