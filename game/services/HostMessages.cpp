/*
 * Turns each request into one JSON text and passes it to the engine's bridge. The named helpers
 * pick a message name and, for the two loading requests, a shared parameter map; encoding and
 * sending happen in send.
 */
#include "services/HostMessages.hpp"

#include "engine/bridge/HostBridge.hpp"
#include "engine/core/Engine.hpp"

namespace hostmsg {

namespace {

// The parameters of the two ad-loading requests.
const wire::Params kLoadAdMob{{"bundleid", "loadADMob"}};

}  // namespace

void send(engine::Engine& engine, std::string_view name, const wire::Params& params) {
    if (name.empty()) {
        return;
    }
    // An empty map leaves the parameter member out, so showAd travels as
    // {"calling_method_name":"showAd"}.
    engine.bridge().sendToHost(wire::encode(name, params));
}

void sendLoadAdMobBanner(engine::Engine& engine) {
    send(engine, loadAdMobBanner, kLoadAdMob);
}
void sendShowAd(engine::Engine& engine) {
    send(engine, showAd);
}
void sendHideAd(engine::Engine& engine) {
    send(engine, hideAd);
}
void sendLoadAdMobInterstitial(engine::Engine& engine) {
    send(engine, loadAdMobInterstitial, kLoadAdMob);
}
void sendRequestAdMobInterstitial(engine::Engine& engine) {
    send(engine, requestAdMobInterstitial);
}
void sendCallUnityAd10(engine::Engine& engine) {
    send(engine, callUnityAd10);
}
void sendSavePhoto(engine::Engine& engine) {
    send(engine, savePhoto);
}

}  // namespace hostmsg
