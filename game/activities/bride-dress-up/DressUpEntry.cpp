// The dress-up scene on stage: its entry, the entrance show, the idle voice and the grid.
#include <string>
#include <string_view>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/Sprite.hpp"

namespace {

using namespace dressup;

constexpr int kStageDepth = 1;
constexpr int kThumbnailDepth = 2;
constexpr std::string_view kStartLine = "dress-up/speaking/start.mp3";
constexpr std::string_view kIdleLines = "dress-up/speaking/";
constexpr int kIdleLineCount = 4;
// One idle cycle: a pause, the line drawn, a pause, the line played, a long silence.
constexpr double kBeforeDraw = 1.0;
constexpr double kBeforeLine = 2.0;
constexpr double kAfterLine = 10.0;
// The buttons' entrance animation, after which the categories open.
constexpr double kButtonsEntrance = 1.5;

}  // namespace

void GamePlaySceneDressUp::enterContent() {
    addChild(stage.take(), kStageDepth);
    girlBtns->runTimeline(buttonsTimeline.take());
    girl->runTimeline(girlTimeline.take());
    curtains->runTimeline(curtainsTimeline.take());
    itemsGrid->setVisible(false);
    up->setVisible(false);
    down->setVisible(false);
    playEffect(kStartLine);
    startIdleVoiceLoop();
    for (Thumbnails& category : thumbnails) {
        for (engine::Held<engine::Sprite>& thumbnail : category) {
            addChild(thumbnail.take(), kThumbnailDepth);
        }
    }
    for (engine::Sprite* preview : previews) {
        preview->setVisible(false);
    }
}

// Runs on the scene until its actions are stopped (the home button).
void GamePlaySceneDressUp::startIdleVoiceLoop() {
    using namespace engine::act;
    run(forever(
        sequence(wait(kBeforeDraw),
                 call([this] { speechIndex = static_cast<int>(speechRandom() % kIdleLineCount); }),
                 wait(kBeforeLine), call([this] {
                     playEffect(std::string(kIdleLines) + std::to_string(speechIndex) + ".mp3");
                 }),
                 wait(kAfterLine))));
}

void GamePlaySceneDressUp::entranceFinishedContent() {
    using namespace engine::act;
    // Also cuts the start line if it is still playing.
    stopAllEffect();
    run(sequence(call([this] {
                     girlTimeline->play("see", true);
                     curtainsTimeline->play("curtainsAni", true);
                     buttonsTimeline->play("animation1", false);
                 }),
                 wait(kButtonsEntrance), call([this] {
                     buttonsTimeline->play("animation2", true);
                     categoryEnabled.fill(true);
                 })));
}

void GamePlaySceneDressUp::gridFun() {
    itemsGrid->setVisible(true);
    up->setVisible(true);
    down->setVisible(true);
    hideThumbnails();
    const int first = firstItemOf(gridPage);
    for (int item = first; item < first + kItemsPerPage; ++item) {
        thumbnails[selectedCategory][item - 1]->setVisible(true);
    }
}

void GamePlaySceneDressUp::gridFunOut() {
    itemsGrid->setVisible(false);
    up->setVisible(false);
    down->setVisible(false);
    hideThumbnails();
}

void GamePlaySceneDressUp::hideThumbnails() {
    for (Thumbnails& category : thumbnails) {
        for (engine::Held<engine::Sprite>& thumbnail : category) {
            thumbnail->setVisible(false);
        }
    }
}

std::vector<engine::Node*> GamePlaySceneDressUp::cameraHiddenNodes() const {
    return {girlBtns};
}
