/*
 * Fits a scene's layer under the host's banner. Until the stored flag says the height is known,
 * the host is asked for the banner; afterwards the layer is shrunk. Messages pass through
 * tellHost, which drops them once the scene is silent.
 */
#include "services/loadBanner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/store/Settings.hpp"
#include "services/HostMessages.hpp"
#include "services/Screen.hpp"
#include "services/SettingKeys.hpp"

loadBanner::loadBanner(engine::Engine& engine) : engine::Layer(engine) {}

void loadBanner::loadBannerAd(engine::Layer& layer) {
    if (!engine().settings().getBool(keys::scaleY, false)) {
        bannerLayer = &layer;
        tellHost(hostmsg::sendLoadAdMobBanner);
        return;
    }
    setSceneScale(layer);
}

void loadBanner::setSceneScale(engine::Layer& layer) {
    const engine::Settings& settings = engine().settings();
    const bool bannerKnown = settings.getBool(keys::scaleY, false);
    const bool bannerAllowed = settings.getBool(keys::bannerAllowed, false);
    if (bannerKnown) {
        tellHost(hostmsg::sendShowAd);
        const int screenHeight = screenHeightPixels(engine());
        if (screenHeight <= 0) {
            return;
        }
        const int bannerHeight = settings.getInt(keys::adData, 0);
        // A banner of 108 pixels on a screen of 1080 gives 1 − 0.1 = 0.9; the anchor at the origin
        // leaves the free strip on top.
        layer.setScaleY(1.0 - static_cast<double>(bannerHeight) / screenHeight);
        layer.setAnchor({0, 0});
    } else if (bannerAllowed) {
        bannerLayer = &layer;
        tellHost(hostmsg::sendLoadAdMobBanner);
    }
}

void loadBanner::tellHost(void (&message)(engine::Engine&)) {
    if (!voice_.silent()) {
        message(engine());
    }
}
