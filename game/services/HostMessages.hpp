#pragma once

#include <string_view>

#include "services/HostWire.hpp"

namespace engine {
class Engine;
}

// The messages the game sends to the host application.
namespace hostmsg {

inline constexpr std::string_view loadAdMobBanner = "loadAdMobBanner";
inline constexpr std::string_view showAd = "showAd";
inline constexpr std::string_view hideAd = "hideAd";
inline constexpr std::string_view loadAdMobInterstitial = "loadAdMobInterstitial";
inline constexpr std::string_view requestAdMobInterstitial = "requestAdMobInterstitial";
inline constexpr std::string_view callUnityAd10 = "callUnityAd10";
inline constexpr std::string_view savePhoto = "savePhoto";

// Sends one message; a message without a name is not sent.
void send(engine::Engine& engine, std::string_view name, const wire::Params& params = {});

// Load the banner (the host answers "returnFromBanner").
void sendLoadAdMobBanner(engine::Engine& engine);
void sendShowAd(engine::Engine& engine);
void sendHideAd(engine::Engine& engine);
// Load and show an interstitial.
void sendLoadAdMobInterstitial(engine::Engine& engine);
// Prepare an interstitial.
void sendRequestAdMobInterstitial(engine::Engine& engine);
// Show the rewarded video with code 10 (the host answers "returnFromUnity" with "10").
void sendCallUnityAd10(engine::Engine& engine);
// Copy "GalleryImageName.png" from the writable folder to the device gallery.
void sendSavePhoto(engine::Engine& engine);

}  // namespace hostmsg
