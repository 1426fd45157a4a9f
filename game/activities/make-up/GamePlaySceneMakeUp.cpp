// The make-up scene's build and entry, and what a category button or a choice does to the
// tools; the tools in the finger are in MakeUpTools.cpp.
#include "activities/make-up/GamePlaySceneMakeUp.hpp"

#include <string_view>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "routes/Routes.hpp"
#include "services/SettingKeys.hpp"
#include "services/Touches.hpp"

namespace {

using namespace makeup;

const FrameDesc kFrame{.scene = SceneId::GamePlaySceneMakeUp};

// The bride before her curtains, the buttons' panel, and the colours' grid.
const WardrobeDesc kStage{
    .stageLayout = "makeUp.csb",
    .figure = "girl",
    .figureTimeline = "girl1ForMakeUp.csb",
    .idle = kIdlePose,
    .buttonsTimeline = "makeUpBtns1.csb",
    .curtainsTimeline = "curtains_0.csb",
    .gridSlots = kGridSlots,
    .pickOrder = kPickOrder,
};

// Previews of the stage that no choice uses; hidden at the entry.
constexpr std::array<std::string_view, 2> kUnusedPreviews = {"selecShadow1", "selecShadow2"};
constexpr std::string_view kSparkleFile = "particles/tinyExp.plist";
constexpr engine::Vec2 kSparkleStart{480, 320};
constexpr int kSparkleDepth = 6;

}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp(engine::Engine& engine)
    : Wardrobe(engine, kFrame, kCatalogue, kStage) {}

GamePlaySceneMakeUp::~GamePlaySceneMakeUp() = default;

std::unique_ptr<engine::Scene> GamePlaySceneMakeUp::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneMakeUp>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneMakeUp)), true);
}

void GamePlaySceneMakeUp::buildContent() {
    auto effect = engine::ParticleEffect::create(engine(), kSparkleFile);
    effect->setName("toolSparkle");
    toolSparkle = engine::Held<engine::ParticleEffect>(std::move(effect));
    auto runner = std::make_unique<engine::Node>(engine());
    runner->setName("reaction");
    reaction = engine::Held<engine::Node>(std::move(runner));
    Wardrobe::buildContent();
    stageTimeline = engine::Held<engine::Timeline>(engine().layouts().timeline(kStage.stageLayout));
    findToolsAndFace();
    for (std::string_view preview : kUnusedPreviews) {
        hiddenPreviews_.push_back(stage->child(preview));
    }
}

void GamePlaySceneMakeUp::findToolsAndFace() {
    for (int u = 0; u < kToolUseCount; ++u) {
        const ToolUse& use = kToolUses[u];
        uses_[u].tool = stage->child<engine::Sprite>(use.tool);
        uses_[u].tool->setVisible(false);
        markTouchTargets({uses_[u].tool});
        for (std::size_t z = 0; z < use.zones.size() && !use.zones[z].empty(); ++z) {
            uses_[u].zones[z] = stage->child(use.zones[z]);
            markTouchTargets({uses_[u].zones[z]});
        }
    }
    for (int layer = 1; layer < kFaceCount; ++layer) {
        face_[layer] = figure().path<engine::Sprite>(kFacePaths[layer]);
    }
}

void GamePlaySceneMakeUp::enterContent() {
    Wardrobe::enterContent();
    stage->runTimeline(stageTimeline.take());
    for (engine::Node* preview : hiddenPreviews_) {
        preview->setVisible(false);
    }
    toolSparkle->setPosition(kSparkleStart);
    addChild(toolSparkle.take(), kSparkleDepth)->stop();
    addChild(reaction.take());
}

void GamePlaySceneMakeUp::leavingThroughNext() {
    store.setBool(keys::enableCakeMaking, true);
}

void GamePlaySceneMakeUp::categoryOpened(int) {
    figureTimeline().play(kIdlePose, true);
    putToolsAway();
}

// A choice always follows a category button, which has put every tool away already; the
// choice makes sure.
void GamePlaySceneMakeUp::itemChosen(int category, int item) {
    putToolsAway();
    for (int u = 0; u < kToolUseCount; ++u) {
        if (kToolUses[u].category == category) {
            cameraButton->stopAllActions();
            cameraButton->setScale(1, 1);
            offerTool(u, item);
        }
    }
}

void GamePlaySceneMakeUp::putToolsAway() {
    for (int u = 0; u < kToolUseCount; ++u) {
        engine::Sprite& tool = *uses_[u].tool;
        // A trip home or a pulse would carry on from the rest point.
        tool.stopAllActions();
        tool.setScale(1);
        tool.setVisible(false);
        tool.setPosition(kRestPoint);
        uses_[u].toolReady = false;
    }
}

// The colour's layers were prepared by the choice; the tool waits at the rest point.
void GamePlaySceneMakeUp::offerTool(int u, int item) {
    const ToolUse& use = kToolUses[u];
    engine::Sprite& tool = *uses_[u].tool;
    if (!use.toolFolder.empty()) {
        tool.setPicture(itemPicture(use.toolFolder, item));
    }
    uses_[u].rubbing.restart(face_[static_cast<int>(use.rising)]->opacity());
    tool.setPosition(kRestPoint);
    tool.setVisible(true);
    pulse(tool);
    uses_[u].toolReady = true;
}

void GamePlaySceneMakeUp::pulse(engine::Node& tool) {
    scaleUpDown(tool, 0.3, 1.1, 1.0);
}
