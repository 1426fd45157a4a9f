/*
 * Sets up the hub scene in stages and turns touches into departures. build() creates the trail,
 * layout, home button, hint and unlock poll; onEnter() puts the held nodes into the layer, and
 * onEntranceFinished() starts the entrance script. The tiles come from the route table, so a touch
 * needs only the lead stored with its tile. The poll and touchDown() share weddingUnlocked, which
 * decides whether a locked tile opens or asks the host for the video.
 */
#include "activities/hub/GamePlaySceneSelection.hpp"

#include <string_view>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/LeaveScene.hpp"
#include "kit/StageScript.hpp"
#include "kit/UnlockPoll.hpp"
#include "routes/Routes.hpp"
#include "services/HostMessages.hpp"
#include "services/Listeners.hpp"
#include "services/SettingKeys.hpp"
#include "services/Touches.hpp"

namespace {

constexpr std::string_view kLayout = "selection.csb";
// As long as the waits before the loops in kEntrance (1.0 + 2.4), but counted by an action started
// in build(), while that script starts in onEntranceFinished().
constexpr double kHintDelay = 3.4;

// The nodes that run timelines, in the order they start.
constexpr AnimatedPart kAnimated[] = {
    {"", "selection.csb"},
    {"bg/btns", "selectionBtns.csb"},
    {"bg/ducks", "selectionDuck.csb"},
    {"bg/cloud", "selectionClouds.csb"},
};

// The zoom into the grounds, then the loops, in the order they start.
constexpr StageRow<GamePlaySceneSelection> kEntrance[] = {
    {.name = "zoomIn", .wait = 1.0, .animation = "zoomIn"},
    {.name = "hubLoops", .wait = 2.4, .node = "bg/ducks", .animation = "duckMove", .loop = true},
    {.node = "bg/cloud", .animation = "cludsMove", .loop = true},
    {.node = "bg/btns", .animation = "levelAni", .loop = true},
};

}  // namespace

GamePlaySceneSelection::GamePlaySceneSelection(engine::Engine& engine) : loadAd(engine) {}

GamePlaySceneSelection::~GamePlaySceneSelection() = default;

std::unique_ptr<engine::Scene> GamePlaySceneSelection::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneSelection>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneSelection)), false);
}

// A failed beginBuild() returns before any listener, node or poll exists.
bool GamePlaySceneSelection::build(engine::PhysicsWorld*) {
    if (!beginBuild()) {
        return false;
    }
    registerListeners();
    // Twice here and once more at the entry, each showing the banner (the hub's test pins it).
    setSceneScale(*this);
    setSceneScale(*this);
    trailEffect = TouchTrail::create(engine());
    loadLayout();
    homeButton = engine::Held<engine::Sprite>(engine::Sprite::create(engine(), "home.png"));
    homeButton->setName("homeButton");
    markTouchTargets({homeButton.get()});
    createHint();
    // Must follow loadLayout(): collectData() dereferences lock as soon as the unlock reads true.
    startUnlockPoll(*this, [this](double dt) { collectData(dt); });
    return true;
}

// A claimed touch only moves the trail, and its end stops it.
void GamePlaySceneSelection::registerListeners() {
    listenForTilt(*this);
    listenForTouches(
        *this, [this](const engine::Touch& touch) { return touchDown(touch); },
        [this](const engine::Touch& touch) { trailEffect.follow(*this, touch.location); },
        [this](const engine::Touch&) { trailEffect.stop(); });
}

void GamePlaySceneSelection::loadLayout() {
    engine::Layouts& layouts = engine().layouts();
    hubLayout = engine::Held<engine::Node>(layouts.instance(kLayout));
    parts.load(layouts, *hubLayout, kAnimated);
    lock = hubLayout->child("bg")->child("lock");
    // Every exit of the hub but home is a tile, in the order touches test them.
    for (const SceneRoute& route : sceneRoutes()) {
        // The exit's name doubles as the name of the tile's node in the layout. The tile keeps a
        // pointer to the route's lead, so the table must outlive the scene.
        if (route.from == SceneId::GamePlaySceneSelection && route.exit != "home") {
            tiles.push_back({hubLayout->child(route.exit), &route.lead});
            markTouchTargets({tiles.back().node});
        }
    }
}

// The pointing hand of the first visit after a launch, seen from 3.4 s after the build on.
void GamePlaySceneSelection::createHint() {
    auto hand = engine::Sprite::create(engine(), "hand-XS.png");
    hand->setName("hintHand");
    hand->setPosition({899, 512});
    hintHand = addChild(std::move(hand), 7);
    shakeNodeEase(*hintHand, 0, -15, 0.5);
    hintHand->setVisible(false);
    // Only a false or missing flag starts the delayed showing; it is set at once, so a later build
    // that reads it as true leaves the hand hidden.
    if (!store.getBool(keys::status, false)) {
        store.setBool(keys::status, true);
        hintHand->setVisible(true);
        using namespace engine::act;
        run(sequence(wait(kHintDelay), call([this] { hintHand->setVisible(true); })));
    }
}

void GamePlaySceneSelection::onEnter() {
    loadAd::onEnter();
    playbackGroundMusic("bg.mp3");
    // The layer takes the node over here, yet hubLayout is still dereferenced later, in
    // onEntranceFinished(); homeButton likewise in touchDown().
    addChild(hubLayout.take(), 0);
    addSoundButton(723, 45, *this);
    showSoundBtn();
    trailEffect.addTo(*this);
    homeButton->setPosition({613, 45});
    addChild(homeButton.take(), 5);
    parts.start();
    shakeNodeEase(*hintHand, 0, -5, 0.5);
    // Undoes the immediate showing in createHint(), so the hand appears only when its delayed
    // action fires.
    hintHand->setVisible(false);
    setSceneScale(*this);
}

void GamePlaySceneSelection::onEntranceFinished() {
    loadAd::onEntranceFinished();
    stopAllEffect();
    run(stageScript<GamePlaySceneSelection>(*this, *hubLayout, kEntrance));
}

void GamePlaySceneSelection::collectData(double) {
    weddingUnlocked = readWeddingUnlock(engine());
    if (weddingUnlocked) {
        lock->setVisible(false);
    }
}

// Claims only touches that hit neither home nor a tile. Home is tested first, then the tiles in
// table order, and the first hit ends the search.
bool GamePlaySceneSelection::touchDown(const engine::Touch& touch) {
    if (!isSceneTouchEnable()) {
        return false;
    }
    trailEffect.startAt(*this, touch.location);
    if (hits(*homeButton, touch.location)) {
        leaveHome();
        return false;
    }
    for (const Tile& tile : tiles) {
        if (!hits(*tile.node, touch.location)) {
            continue;
        }
        // Both conditions are needed: with lockedUntilVideo10 set and weddingUnlocked false the
        // host is asked and the hub stays; once the poll has read true, the same touch enters the
        // tile.
        if (tile.lead->lockedUntilVideo10 && !weddingUnlocked) {
            tellHost(hostmsg::sendCallUnityAd10);
        } else {
            enterTile(tile);
        }
        return false;
    }
    return true;
}

// Home has no tile, so its lead is looked up at the touch.
void GamePlaySceneSelection::leaveHome() {
    const SceneLead& lead = leadFrom(SceneId::GamePlaySceneSelection, "home");
    leaveScene(*this, leavingBy(lead), lead.to);
}

void GamePlaySceneSelection::enterTile(const Tile& tile) {
    leaveScene(*this, leavingBy(*tile.lead), tile.lead->to);
}
