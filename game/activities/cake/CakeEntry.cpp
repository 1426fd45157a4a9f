// The cake scene on stage: its entry, the entrance show, the star and voice loops, the grid.
#include <string_view>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "services/SettingKeys.hpp"

namespace {

using namespace cake;

// The buttons' entrance animation, after which the categories open.
constexpr double kButtonsEntrance = 1.5;

}  // namespace

void GamePlaySceneCake::enterContent() {
    gridStage.enter();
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
     .step = [](GamePlaySceneCake& scene) { scene.gridStage.openCategories(); }},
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
