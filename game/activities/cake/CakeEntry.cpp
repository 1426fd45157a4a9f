// The cake scene on stage: its entry, the entrance show, the star and voice loops, the grid.
#include <string>
#include <string_view>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/SceneLoops.hpp"
#include "services/SettingKeys.hpp"

namespace {

using namespace cake;

constexpr int kStageDepth = 1;
constexpr int kThumbnailDepth = 2;
constexpr double kStarPeriod = 3.0;
// The buttons' entrance animation, after which the categories open.
constexpr double kButtonsEntrance = 1.5;

}  // namespace

void GamePlaySceneCake::enterContent() {
    addChild(stage.take(), kStageDepth);
    animated.start();
    grid->hide();
    startStarLoop(*this, {stars.begin(), stars.end()}, kStarPeriod);
    playEffect(brideVoice::startLine);
    startIdleVoiceLoop(*this, speechRandom, speechIndex, brideVoice::idleLines,
                       brideVoice::idleLineCount);
    grid->addTo(*this, kThumbnailDepth);
    for (engine::Sprite* copy : copies) {
        copy->setVisible(false);
    }
}

const StageRow<GamePlaySceneCake> GamePlaySceneCake::kEntrance[] = {
    {.node = "curtains", .animation = "curtainsAni", .loop = true},
    {.node = "girlBtns", .animation = "animation1"},
    {.name = "categoriesOpen",
     .wait = kButtonsEntrance,
     .node = "girlBtns",
     .animation = "animation2",
     .loop = true,
     .step = [](GamePlaySceneCake& scene) { scene.categoryEnabled.fill(true); }},
};

void GamePlaySceneCake::entranceFinishedContent() {
    // Also cuts the start line if it is still playing.
    stopAllEffect();
    run(stageScript<GamePlaySceneCake>(*this, *stage, kEntrance));
}

// The cake never hides its grid: once opened it stays.
void GamePlaySceneCake::gridFun() {
    grid->show();
}

std::vector<engine::Node*> GamePlaySceneCake::cameraHiddenNodes() const {
    return {&animated.node(Buttons)};
}

// Nothing reads it; the next buttons of the make-up and the cake leave it behind.
void GamePlaySceneCake::leavingThroughNext() {
    store.setBool(keys::enableCakeMaking, true);
}
