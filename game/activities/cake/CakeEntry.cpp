// The cake scene on stage: its entry, the entrance show, the star and voice loops, the grid.
#include <string>
#include <string_view>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "services/SettingKeys.hpp"

namespace {

using namespace cake;

constexpr int kStageDepth = 1;
constexpr int kThumbnailDepth = 2;
constexpr double kStarPeriod = 3.0;
constexpr std::string_view kStartLine = "dress-up/speaking/start.mp3";
constexpr std::string_view kVoiceLines = "dress-up/speaking/";
constexpr int kVoiceLineCount = 4;
// One voice cycle: a pause, the line drawn, a pause, the line played, a long silence.
constexpr double kBeforeDraw = 1.0;
constexpr double kBeforeLine = 2.0;
constexpr double kAfterLine = 10.0;
// The buttons' entrance animation, after which the categories open.
constexpr double kButtonsEntrance = 1.5;

}  // namespace

void GamePlaySceneCake::enterContent() {
    addChild(stage.take(), kStageDepth);
    girlBtns->runTimeline(buttonsTimeline.take());
    grid->hide();
    curtains->runTimeline(curtainsTimeline.take());
    startStarLoop();
    playEffect(kStartLine);
    startVoiceLoop();
    grid->addTo(*this, kThumbnailDepth);
    for (engine::Sprite* copy : copies) {
        copy->setVisible(false);
    }
    stage->runTimeline(stageTimeline.take());
}

// Both loops run on the scene until its actions are stopped or the scene is replaced.
void GamePlaySceneCake::startStarLoop() {
    using namespace engine::act;
    run(forever(sequence(call([this] {
                             for (engine::ParticleEffect* star : stars) {
                                 star->reset();
                             }
                         }),
                         wait(kStarPeriod))));
}

void GamePlaySceneCake::startVoiceLoop() {
    using namespace engine::act;
    run(forever(
        sequence(wait(kBeforeDraw),
                 call([this] { speechIndex = static_cast<int>(speechRandom() % kVoiceLineCount); }),
                 wait(kBeforeLine), call([this] {
                     playEffect(std::string(kVoiceLines) + std::to_string(speechIndex) + ".mp3");
                 }),
                 wait(kAfterLine))));
}

void GamePlaySceneCake::entranceFinishedContent() {
    using namespace engine::act;
    // Also cuts the start line if it is still playing.
    stopAllEffect();
    run(sequence(call([this] {
                     curtainsTimeline->play("curtainsAni", true);
                     buttonsTimeline->play("animation1", false);
                 }),
                 wait(kButtonsEntrance), call([this] {
                     buttonsTimeline->play("animation2", true);
                     categoryEnabled.fill(true);
                 })));
}

// The cake never hides its grid: once opened it stays.
void GamePlaySceneCake::gridFun() {
    grid->show();
}

std::vector<engine::Node*> GamePlaySceneCake::cameraHiddenNodes() const {
    return {girlBtns};
}

// Nothing reads it; the next buttons of the make-up and the cake leave it behind.
void GamePlaySceneCake::leavingThroughNext() {
    store.setBool(keys::enableCakeMaking, true);
}
