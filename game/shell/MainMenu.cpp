#include "shell/MainMenu.hpp"

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/LeaveScene.hpp"
#include "services/HostMessages.hpp"
#include "services/Links.hpp"
#include "services/Listeners.hpp"
#include "services/SceneMaking.hpp"
#include "services/SettingKeys.hpp"
#include "services/TimedSteps.hpp"
#include "services/Touches.hpp"
#include "shell/PromotionPanel.hpp"

namespace {

constexpr std::string_view kLayout = "main.csb";
// The layout node of each part ("" is the layout root) and its timeline file.
struct PartFiles {
    std::string_view node;
    std::string_view timeline;
};
constexpr std::array<PartFiles, 5> kParts = {{
    {"", "main.csb"},
    {"playBtn", "playBtn.csb"},
    {"moreApps", "moreApps.csb"},
    {"title", "title.csb"},
    {"mainChar", "mainChar.csb"},
}};
constexpr double kTitleRest = 1.3;
constexpr int kTitleTouchFrame = 180;
constexpr int kHandsUpFrame = 165;

}  // namespace

MainMenu::MainMenu(engine::Engine& engine) : loadAd(engine) {}

MainMenu::~MainMenu() = default;

std::unique_ptr<engine::Scene> MainMenu::createScene(engine::Engine& engine) {
    return createSceneOf<MainMenu>(engine, "MainMenu", false);
}

bool MainMenu::build(engine::PhysicsWorld*) {
    if (!beginBuild()) {
        return false;
    }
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
    menuLayout = engine::Held<engine::Node>(layouts.instance(kLayout));
    for (int part = Root; part < PartCount; ++part) {
        Animated& animated = parts[part];
        const PartFiles& files = kParts[part];
        animated.node = files.node.empty() ? menuLayout.get() : menuLayout->child(files.node);
        animated.timeline = engine::Held<engine::Timeline>(layouts.timeline(files.timeline));
    }
    sparkle = menuLayout->child<engine::ParticleEffect>("Particle_4");
    sparkle->stop();
}

void MainMenu::onEnter() {
    loadAd::onEnter();
    playbackGroundMusic("bg.mp3");
    addSoundButton(276, 60, *this);
    addChild(menuLayout.take(), 0);
    for (Animated& animated : parts) {
        animated.node->runTimeline(animated.timeline.take());
    }
    addBackdrop();
    store.setBool(keys::bannerAllowed, true);
    promotionPanel = engine::Held<PromotionPanel>(PromotionPanel::create(engine()));
    store.setBool(keys::isAdShowing, false);
    store.setBool(keys::isOnMain, true);
    hostmsg::sendHideAd(engine());
    setScaleY(1.0);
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
    black->setPosition({0, 640});
    backdrop = addChild(std::move(black), 20);
}

void MainMenu::onEntranceFinished() {
    loadAd::onEntranceFinished();
    runIntroduction();
    runShowLoop();
}

void MainMenu::play(Part part, std::string_view animation, bool loop) {
    parts[part].running()->play(animation, loop);
}

// Once: the welcome line and the title's arrival, then the buttons come alive.
void MainMenu::runIntroduction() {
    run(timedSteps({
        {1.0,
         [this] {
             playEffect("sounds/welcome.mp3");
             play(MainChar, "breathing", false);
         }},
        {0.5, [this] { play(Root, "titleCome", false); }},
        {2.2,
         [this] {
             play(MoreApps, "moreAppsAni", true);
             play(PlayBtn, "playAni", true);
             play(Title, "titleAni", true);
             titleTappable = true;
         }},
    }));
}

// For ever: the bride's little show with its voice lines, 17.8337 s a cycle.
void MainMenu::runShowLoop() {
    run(engine::act::forever(timedSteps({
        {2.7,
         [this] {
             parts[MainChar].running()->holdAt(kHandsUpFrame);
             play(MainChar, "handsup", false);
             playEffect("sounds/expressions/giggles2.mp3");
         }},
        {4.167,
         [this] {
             play(MainChar, "kissHand", false);
             playEffect("sounds/expressions/kiss.mp3");
         }},
        {2.6667, [this] { playEffect("sounds/expressions/s1.mp3"); }},
        {2.0, [this] { play(MainChar, "clapping", false); }},
        {4.6667,
         [this] {
             playEffect("sounds/expressions/s1.mp3");
             play(Root, "zoomIn", false);
         }},
        {0.3333, [this] { play(MainChar, "pickGirl", false); }},
        {1.3, [this] { playEffect("sounds/expressions/s5.mp3"); }},
    })));
}

bool MainMenu::touchDown(const engine::Touch& touch) {
    // The exit panel over the menu blocks it.
    const bool adShowing = store.getBool(keys::isAdShowing, false);
    if (!isSceneTouchEnable() || adShowing) {
        return false;
    }
    if (hits(*parts[MoreApps].node, touch.location)) {
        pressMoreApps();
    }
    if (hits(*parts[PlayBtn].node, touch.location)) {
        pressPlay();
        return false;
    }
    if (titleTappable && hits(*parts[Title].node, touch.location)) {
        touchTitle();
        return true;
    }
    return false;
}

void MainMenu::pressMoreApps() {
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
    leaving.lastWord = [this] {
        loadBannerAd(*this);
        store.setBool(keys::isOnMain, false);
        hostmsg::sendShowAd(engine());
        hostmsg::sendRequestAdMobInterstitial(engine());
    };
    leaveScene(*this, leaving, SceneId::GamePlaySceneSelection);
}

void MainMenu::touchTitle() {
    titleTappable = false;
    sparkle->reset();
    parts[Title].running()->holdAt(kTitleTouchFrame);
    playEffect("welcome.mp3");
    using namespace engine::act;
    parts[Title].node->run(sequence(call([this] { play(Title, "onTouch", false); }),
                                    wait(kTitleRest), call([this] { titleTappable = true; })));
}
