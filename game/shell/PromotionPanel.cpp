/*
 * Builds the privacy button and the hidden exit panel over the main menu, and handles their
 * touches and the back key. The exit panel's own visibility decides how both are treated, while
 * the stored isAdShowing tells the menu to ignore touches. showExitPanel() and hideExitPanel()
 * change the two together.
 */
#include "shell/PromotionPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "services/HostMessages.hpp"
#include "services/Links.hpp"
#include "services/Listeners.hpp"
#include "services/SettingKeys.hpp"
#include "services/Touches.hpp"

namespace {

// One picture of the panel, placed and named.
struct PanelPicture {
    const char* name;
    const char* picture;
    engine::Vec2 position;
};

constexpr PanelPicture kPrivacy{"privacyButton", "promotion/privacy.png", {60, 60}};
constexpr PanelPicture kShade{"exitShade", "promotion/exitShade.png", {480, 320}};
constexpr PanelPicture kBox{"exitBox", "promotion/exitBox.png", {480, 330}};
constexpr PanelPicture kExit{"exitButton", "promotion/exitYes.png", {390, 250}};
constexpr PanelPicture kClose{"closeButton", "promotion/exitNo.png", {570, 250}};

// The parent takes ownership of the sprite; the returned pointer is valid only as long as the
// parent keeps it.
engine::Sprite* addPicture(engine::Node& parent, const PanelPicture& picture, int z) {
    auto sprite = engine::Sprite::create(parent.engine(), picture.picture);
    sprite->setName(picture.name);
    sprite->setPosition(picture.position);
    return parent.addChild(std::move(sprite), z);
}

}  // namespace

PromotionPanel::PromotionPanel(engine::Engine& engine) : engine::Layer(engine) {}

std::unique_ptr<PromotionPanel> PromotionPanel::create(engine::Engine& engine) {
    auto panel = std::make_unique<PromotionPanel>(engine);
    // The content is built only on an initialised layer; on failure the caller gets null and has
    // to check for it.
    if (!panel->init()) {
        return nullptr;
    }
    panel->setName("promotionPanel");
    panel->buildContent();
    return panel;
}

bool PromotionPanel::exitShowing() const {
    return exitPanel->visible();
}

void PromotionPanel::buildContent() {
    privacyButton = addPicture(*this, kPrivacy, 1);
    auto exit = std::make_unique<engine::Node>(engine());
    exit->setName("exitPanel");
    exit->setContentSize(contentSize());
    // Hidden from the start; shade, box and both buttons are its children, so this one switch
    // shows or hides them together.
    exit->setVisible(false);
    exitPanel = addChild(std::move(exit), 2);
    addPicture(*exitPanel, kShade, 0);
    addPicture(*exitPanel, kBox, 1);
    exitButton = addPicture(*exitPanel, kExit, 2);
    closeButton = addPicture(*exitPanel, kClose, 2);
    markTouchTargets({privacyButton, exitButton, closeButton});

    listenForTouches(*this, [this](const engine::Touch& touch) { return touchDown(touch); });
    engine().input().addBackKeyListener(*this, [this] { backKeyPressed(); });
}

// While the exit panel shows it takes every touch, so the menu behind gets none.
bool PromotionPanel::touchDown(const engine::Touch& touch) {
    // A setting that was never stored counts as open. While the gate is closed, even the exit
    // panel's buttons do not react.
    if (!engine().settings().getBool(keys::touchState, true)) {
        return false;
    }
    if (exitShowing()) {
        if (hits(*exitButton, touch.location)) {
            engine().endApplication();
        } else if (hits(*closeButton, touch.location)) {
            hideExitPanel();
        }
        return true;
    }
    if (hits(*privacyButton, touch.location)) {
        engine().openLink(kLinks.privacyPolicy);
        return true;
    }
    return false;
}

// Back on the main menu opens the exit panel; back again closes it.
void PromotionPanel::backKeyPressed() {
    if (exitShowing()) {
        hideExitPanel();
    } else if (engine().settings().getBool(keys::isOnMain, false)) {
        showExitPanel();
    }
}

void PromotionPanel::showExitPanel() {
    exitPanel->setVisible(true);
    // Visibility and flag must stay in step: with the flag left false the menu would accept
    // touches under the panel, and left true after closing it would stay blocked.
    engine().settings().setBool(keys::isAdShowing, true);
    hostmsg::sendShowAd(engine());
}

void PromotionPanel::hideExitPanel() {
    exitPanel->setVisible(false);
    engine().settings().setBool(keys::isAdShowing, false);
    hostmsg::sendHideAd(engine());
}
