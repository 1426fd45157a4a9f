/*
 * Runs the title screen, from resetting the stored choices to leaving for the hub. build() loads
 * the layout and registers the listeners, onEnter() puts the layout and the promotion panel on
 * stage, and onEntranceFinished() starts the timed scripts. The stored flags isAdShowing and
 * isOnMain are shared with the panel: the first blocks the menu's touches, the second lets the
 * back key open the exit panel.
 */
#include "shell/MainMenu.hpp"

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/LeaveScene.hpp"
#include "routes/Routes.hpp"
#include "services/HostMessages.hpp"
#include "services/Links.hpp"
#include "services/Listeners.hpp"
#include "services/SceneMaking.hpp"
#include "services/SettingKeys.hpp"
#include "services/Touches.hpp"
#include "shell/PromotionPanel.hpp"

namespace {

constexpr std::string_view kLayout = "main.csb";
// The parts in the order of MainMenu::Part.
constexpr AnimatedPart kParts[] = {
    {"", "main.csb"},       {"playBtn", "playBtn.csb"},   {"moreApps", "moreApps.csb"},
    {"title", "title.csb"}, {"mainChar", "mainChar.csb"},
};
constexpr double kTitleRest = 1.3;
constexpr int kTitleTouchFrame = 180;

}  // namespace

// The welcome line and the title's arrival, then the buttons come alive.
const StageRow<MainMenu> MainMenu::kIntroduction[] = {
    {.name = "welcome",
     .wait = 1.0,
     .node = "mainChar",
     .animation = "breathing",
     .sound = "sounds/welcome.mp3"},
    {.name = "titleCome", .wait = 0.5, .animation = "titleCome"},
    {.name = "buttonsAlive",
     .wait = 2.2,
     .node = "moreApps",
     .animation = "moreAppsAni",
     .loop = true},
    {.node = "playBtn", .animation = "playAni", .loop = true},
    {.node = "title",
     .animation = "titleAni",
     .loop = true,
     .step = [](MainMenu& menu) { menu.titleTappable = true; }},
};

// The bride's little show with its voice lines, 17.8337 s a cycle.
const StageRow<MainMenu> MainMenu::kShowLoop[] = {
    {.name = "handsup",
     .wait = 2.7,
     .node = "mainChar",
     .holdAt = 165,
     .animation = "handsup",
     .sound = "sounds/expressions/giggles2.mp3"},
    {.name = "kissHand",
     .wait = 4.167,
     .node = "mainChar",
     .animation = "kissHand",
     .sound = "sounds/expressions/kiss.mp3"},
    {.name = "smile", .wait = 2.6667, .sound = "sounds/expressions/s1.mp3"},
    {.name = "clapping", .wait = 2.0, .node = "mainChar", .animation = "clapping"},
    {.name = "zoomIn", .wait = 4.6667, .animation = "zoomIn", .sound = "sounds/expressions/s1.mp3"},
    {.name = "pickGirl", .wait = 0.3333, .node = "mainChar", .animation = "pickGirl"},
    {.name = "laugh", .wait = 1.3, .sound = "sounds/expressions/s5.mp3"},
};

MainMenu::MainMenu(engine::Engine& engine) : loadAd(engine) {}

// Defined here, where PromotionPanel is a complete type; the header only forward-declares it, and
// the held panel needs the full type to be destroyed.
MainMenu::~MainMenu() = default;

std::unique_ptr<engine::Scene> MainMenu::createScene(engine::Engine& engine) {
    return createSceneOf<MainMenu>(engine, std::string(sceneClassName(SceneId::MainMenu)), false);
}

bool MainMenu::build(engine::PhysicsWorld*) {
    if (!beginBuild()) {
        return false;
    }
    // The same 1 means different items: a cake key holds the item number, so item 1, while a
    // dress-up key holds a zero-based index, so item 2.
    for (std::string_view key : keys::choiceKeys) {
        store.setInt(key, 1);
    }
    listenForTilt(*this);
    listenForTouches(*this, [this](const engine::Touch& touch) { return touchDown(touch); });
    titleTappable = false;
    loadLayout();
    return true;
}

void MainMenu::loadLayout() {
    engine::Layouts& layouts = engine().layouts();
    // The layout is held here until onEnter() adds it to the layer. The parts are looked up in it
    // now, so touchDown() and the scripts can use them later.
    menuLayout = engine::Held<engine::Node>(layouts.instance(kLayout));
    parts.load(layouts, *menuLayout, kParts);
    // hits() reports a misuse for a node without this mark, so a new button tested in touchDown()
    // must be added here.
    markTouchTargets({&parts.node(MoreApps), &parts.node(PlayBtn), &parts.node(Title)});
    sparkle = menuLayout->child<engine::ParticleEffect>("Particle_4");
    // Keeps the sparkle off until pressPlay() or touchTitle() restarts it with reset().
    sparkle->stop();
}

void MainMenu::onEnter() {
    loadAd::onEnter();
    playbackGroundMusic("bg.mp3");
    addSoundButton(276, 60, *this);
    addChild(menuLayout.take(), 0);
    parts.start();
    addBackdrop();
    // Must be set before setSceneScale() below, which asks for a banner of unknown height only
    // when this flag is true.
    store.setBool(keys::bannerAllowed, true);
    promotionPanel = engine::Held<PromotionPanel>(PromotionPanel::create(engine()));
    // A value of true left in the settings would make touchDown() refuse every touch although no
    // exit panel shows.
    store.setBool(keys::isAdShowing, false);
    store.setBool(keys::isOnMain, true);
    tellHost(hostmsg::sendHideAd);
    // Starts again from full height; setSceneScale() then shrinks the layer if the banner's height
    // is known, and sends the show message after the hide message above.
    setScaleY(1.0);
    // create() gives null when the panel's layer cannot be initialised; the menu then runs without
    // it. Otherwise 30 puts it above the backdrop at 20.
    if (promotionPanel) {
        addChild(promotionPanel.take(), 30);
    }
    setSceneScale(*this);
}

void MainMenu::addBackdrop() {
    auto black = engine::Sprite::create(engine(), "black.png");
    black->setName("backdrop");
    black->setAnchor({0, 0});
    black->setScale(9.8, 10);
    // Anchored by its lower left corner, the strip begins at 640 and grows upwards. As a child of
    // the layer it shrinks too: at scale 0.9 its lower edge comes down to 576.
    black->setPosition({0, 640});
    backdrop = addChild(std::move(black), 20);
}

void MainMenu::onEntranceFinished() {
    loadAd::onEntranceFinished();
    engine::Node& root = parts.node(Root);
    // Both scripts start together, so the show's first gesture at 2.7 s comes before the buttons
    // come alive at 1.0 + 0.5 + 2.2 = 3.7 s.
    run(stageScript<MainMenu>(*this, root, kIntroduction));
    run(engine::act::forever(stageScript<MainMenu>(*this, root, kShowLoop)));
}

bool MainMenu::touchDown(const engine::Touch& touch) {
    // The exit panel over the menu blocks it.
    const bool adShowing = store.getBool(keys::isAdShowing, false);
    if (!isSceneTouchEnable() || adShowing) {
        return false;
    }
    if (hits(parts.node(MoreApps), touch.location)) {
        pressMoreApps();
    }
    if (hits(parts.node(PlayBtn), touch.location)) {
        pressPlay();
        return false;
    }
    if (titleTappable && hits(parts.node(Title), touch.location)) {
        touchTitle();
        return true;
    }
    return false;
}

void MainMenu::pressMoreApps() {
    // Stopping comes first, or it would cut off the click as well.
    stopAllEffect();
    playEffect(kSelectionSound);
    engine().openLink(kLinks.store);
}

// The effects stop and the click plays twice, before and after the sparkle, as they always have.
void MainMenu::pressPlay() {
    stopAllEffect();
    playEffect(kSelectionSound);
    sparkle->reset();
    Leaving leaving = leavingBy(leadFrom(SceneId::MainMenu, "play"));
    // These messages go through tellHost(), so they have to be sent before the scene falls silent.
    // Clearing isOnMain keeps the back key from opening the exit panel once play is pressed.
    leaving.lastWord = [this] {
        loadBannerAd(*this);
        store.setBool(keys::isOnMain, false);
        tellHost(hostmsg::sendShowAd);
        tellHost(hostmsg::sendRequestAdMobInterstitial);
    };
    leaveScene(*this, leaving, SceneId::GamePlaySceneSelection);
}

void MainMenu::touchTitle() {
    // Locks the title until the sequence below ends, so a second tap within the 1.3 s rest does
    // not restart the reaction.
    titleTappable = false;
    sparkle->reset();
    parts.timeline(Title).holdAt(kTitleTouchFrame);
    playEffect("welcome.mp3");
    using namespace engine::act;
    parts.node(Title).run(sequence(call([this] { parts.timeline(Title).play("onTouch", false); }),
                                   wait(kTitleRest), call([this] { titleTappable = true; })));
}
