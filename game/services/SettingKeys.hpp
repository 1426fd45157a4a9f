#pragma once

#include <array>
#include <string_view>

// Names of the stored settings the game reads and writes, spelled as the host and the
// cross-promotion panel know them.
namespace keys {

// Scene-touch gate and the music switch.
inline constexpr std::string_view touchState = "touchState";
inline constexpr std::string_view soundState = "soundState";

// Banner scaling.
inline constexpr std::string_view scaleY = "scaleY";
inline constexpr std::string_view adData = "adData";
inline constexpr std::string_view bannerAllowed = "bannerAllowed";

// Ads and the rewarded unlock.
inline constexpr std::string_view isAdLoaded = "isAdLoaded";
inline constexpr std::string_view unityAdLoaded = "unityAdLoaded";
inline constexpr std::string_view video10Viewed = "video10Viewed";

// Main menu and cross-promotion panel.
inline constexpr std::string_view isAdShowing = "isAdShowing";
inline constexpr std::string_view isOnMain = "isOnMain";
inline constexpr std::string_view useCase = "useCase";
inline constexpr std::string_view load = "load";
inline constexpr std::string_view show = "show";
inline constexpr std::string_view rulesMetaResponce = "rulesMetaResponce";
inline constexpr std::string_view rulesExitMetaResponce = "rulesExitMetaResponce";
inline constexpr std::string_view exitImagePath = "exitImagePath";
inline constexpr std::string_view adImagePath = "adImagePath";
inline constexpr std::string_view newImagePath = "newImagePath";
inline constexpr std::string_view laodingImages = "laodingImages";
inline constexpr std::string_view downloadAdImageComplete = "downloadAdImageComplete";
inline constexpr std::string_view downloadExitImageComplete = "downloadExitImageComplete";
inline constexpr std::string_view downloadThumbImageComplete = "downloadThumbImageComplete";

// The hub's first-visit hint.
inline constexpr std::string_view status = "status";

// Written by the next buttons of make-up and cake and the wedding's retry.
inline constexpr std::string_view enableCakeMaking = "enableCakeMaking";

// The remembered item choices, in the order the main menu resets them: six cake keys
// (item numbers), then eleven dress-up keys (zero-based indexes).
inline constexpr std::array<std::string_view, 17> choiceKeys = {
    "cake1", "cake2",    "belt",   "flower", "decoration", "texture", "crown", "dress", "firak",
    "shoes", "earRings", "crown1", "shirt",  "pent",       "shoes1",  "bow",   "hair"};

}  // namespace keys
