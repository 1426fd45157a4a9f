#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"

#include <array>
#include <string_view>

#include "activities/groom-dress-up/GroomCatalogue.hpp"
#include "routes/Routes.hpp"

namespace {

// Next opens the wedding once the rewarded video was watched: the unlock is polled. Home and
// next let the touch go on to the scene's other targets after they have left.
const FrameDesc kFrame{
    .scene = SceneId::GamePlaySceneDressUp1, .pollsUnlocks = true, .touchGoesOnAfterLeaving = true};

constexpr std::array<std::string_view, 5> kStars = {"exStar1", "exStar2", "exStar3", "exStar4",
                                                    "exStar5"};

// The groom before a curtained window, the buttons' panel, the twinkling stars.
const WardrobeDesc kStage{
    .stageLayout = "dressUpBoy.csb",
    .figure = "boy",
    .figureTimeline = "boy2.csb",
    .idle = "breathing",
    .buttonsTimeline = "dressUpBtns_Boy.csb",
    .curtainsTimeline = "curtains_window.csb",
    .stars = kStars,
    .gridSlots = groom::kGridSlots,
};

}  // namespace

GamePlaySceneDressUp1::GamePlaySceneDressUp1(engine::Engine& engine)
    : Wardrobe(engine, kFrame, groom::kCatalogue, kStage) {}

GamePlaySceneDressUp1::~GamePlaySceneDressUp1() = default;

std::unique_ptr<engine::Scene> GamePlaySceneDressUp1::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneDressUp1>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneDressUp1)), true);
}
