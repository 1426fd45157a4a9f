/*
 * Pairs the name of each scene class with a pointer to the static function that makes it. Building
 * the list creates no scene; that happens when a caller uses a pointer.
 */
#include "GameScenes.hpp"

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "activities/cake/GamePlaySceneCake.hpp"
#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"
#include "activities/hub/GamePlaySceneSelection.hpp"
#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "shell/MainMenu.hpp"
#include "shell/Policy.hpp"
#include "shell/Splash.hpp"

namespace orvelle {

// The compiler checks the function pointers but not the names, so renaming a class means changing
// its text too. GamePlaySceneDressUp comes from the bride's folder and GamePlaySceneDressUp1 from
// the groom's.
std::vector<SceneToBuild> gameScenes() {
    return {
        {"Policy", &Policy::createScene},
        {"Splash", &Splash::createScene},
        {"MainMenu", &MainMenu::createScene},
        {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
        {"GamePlaySceneGrownDesign", &GamePlaySceneGrownDesign::createScene},
        {"GamePlaySceneDressUp", &GamePlaySceneDressUp::createScene},
        {"GamePlaySceneMakeUp", &GamePlaySceneMakeUp::createScene},
        {"GamePlaySceneCake", &GamePlaySceneCake::createScene},
        {"GamePlaySceneDressUp1", &GamePlaySceneDressUp1::createScene},
        {"GamePlaySceneWedding", &GamePlaySceneWedding::createScene},
    };
}

}  // namespace orvelle
