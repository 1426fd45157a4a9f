#include "services/HostAnswers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/bridge/HostBridge.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/store/Settings.hpp"
#include "services/HostWire.hpp"
#include "services/IncomingText.hpp"
#include "services/Screen.hpp"
#include "services/SettingKeys.hpp"

namespace hostanswers {

namespace {

using Json = nlohmann::json;

// Codes of the rewarded videos; each one watched stores "video" + code + "Viewed".
constexpr std::array<int, 12> kRewardedCodes = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
constexpr int kVideoReady = 0;
constexpr int kVideoGone = 5;

// Digits only, fitting an int: anything else would be read as some other number.
std::optional<int> plainDecimal(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A text as a short quoted excerpt; any other value by its type alone, since writing out a
// value the host made up could be as long and as deep as the host likes.
std::string shownValue(const Json& value) {
    constexpr std::size_t kExcerpt = 40;
    if (!value.is_string()) {
        return std::string("of type ") + value.type_name();
    }
    const std::string& text = value.get_ref<const std::string&>();
    Json excerpt = text.size() > kExcerpt ? text.substr(0, kExcerpt) + "..." : text;
    return excerpt.dump(-1, ' ', true, Json::error_handler_t::replace);
}

// The "bundleid" parameter: nullptr when the message has none.
const Json* bundleIdOf(const Json& message) {
    const auto params = message.find(wire::paramsMember);
    if (params == message.end() || !params->is_object()) {
        return nullptr;
    }
    const auto id = params->find("bundleid");
    return id == params->end() ? nullptr : &*id;
}

void storeRewardedCode(engine::Engine& engine, const Json& bundleId) {
    if (!bundleId.is_string()) {
        return;
    }
    const std::optional<int> code = plainDecimal(bundleId.get_ref<const std::string&>());
    if (!code) {
        return;
    }
    engine::Settings& settings = engine.settings();
    if (*code == kVideoReady || *code == kVideoGone) {
        settings.setBool(keys::unityAdLoaded, *code == kVideoReady);
    } else if (std::find(kRewardedCodes.begin(), kRewardedCodes.end(), *code) !=
               kRewardedCodes.end()) {
        settings.setBool("video" + std::to_string(*code) + "Viewed", true);
    }
}

// A height that is not a plain number would flip or erase the layer, and one over half the
// screen would squash the game into a strip nobody can play (a 1079-pixel banner on a
// 1080-pixel screen leaves it one pixel); the tallest real banners take about a quarter.
void storeBannerHeight(engine::Engine& engine, const Json& bundleId) {
    const int screen = screenHeightPixels(engine);
    const std::optional<int> height =
        bundleId.is_string() ? plainDecimal(bundleId.get_ref<const std::string&>()) : std::nullopt;
    if (!height || *height > screen / 2) {
        engine.platform().reportError("returnFromBanner ignored: banner height " +
                                      shownValue(bundleId) +
                                      " is not a plain decimal text of at most half the screen's " +
                                      std::to_string(screen) + " pixels");
        return;
    }
    engine.settings().setInt(keys::adData, *height);
    engine.settings().setBool(keys::scaleY, true);
}

}  // namespace

void handle(engine::Engine& engine, std::string_view text) {
    incoming::Reading reading = incoming::read(text);
    if (!reading.value) {
        engine.platform().reportError(reading.error);
        return;
    }
    const Json& message = *reading.value;
    if (!message.is_object()) {
        return;
    }
    const auto name = message.find(wire::nameMember);
    const Json* bundleId = bundleIdOf(message);
    if (name == message.end() || !name->is_string() || !bundleId) {
        return;
    }
    const std::string& called = name->get_ref<const std::string&>();
    if (called == returnFromUnity) {
        storeRewardedCode(engine, *bundleId);
    } else if (called == returnFromBanner) {
        storeBannerHeight(engine, *bundleId);
    }
}

void install(engine::Engine& engine) {
    engine.bridge().setReceiver([&engine](std::string_view text) { handle(engine, text); });
}

}  // namespace hostanswers
