#include "services/loadAd.hpp"

#include "services/HostMessages.hpp"

loadAd::loadAd(engine::Engine& engine) : Animations(engine), Music(engine) {}

void loadAd::loadInterAd(engine::Layer& layer, engine::Menu* menu) {
    interLayer = &layer;
    interMenu = menu;
    hostmsg::sendLoadAdMobInterstitial(engine());
}
