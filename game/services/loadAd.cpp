/*
 * Prepares a scene layer for building and passes its interstitial request to the host.
 */
#include "services/loadAd.hpp"

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "services/HostMessages.hpp"

loadAd::loadAd(engine::Engine& engine) : Animations(engine), Music(engine, voice()) {}

bool loadAd::beginBuild() {
    if (!init()) {
        return false;
    }
    engine().textures().removeUnused();
    return true;
}

// Keeps both as plain pointers without owning them, even when a silent scene's request is dropped.
void loadAd::loadInterAd(engine::Layer& layer, engine::Menu* menu) {
    interLayer = &layer;
    interMenu = menu;
    tellHost(hostmsg::sendLoadAdMobInterstitial);
}
