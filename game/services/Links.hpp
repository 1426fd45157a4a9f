#pragma once

#include <string_view>

// Where the game sends the player outside itself.
struct Links {
    // The app store's search page listing the publisher's apps.
    std::string_view store = "https://play.google.com/store/search?q=pub:Kestrune%20Halcyra";
    // The publisher's privacy policy.
    std::string_view privacyPolicy = "https://kestrune-halcyra.example/privacy-policy";
};

// The links this build uses.
inline constexpr Links kLinks{};
