/*
 * Plays the host's side of the message exchange: it records what the game sends and answers two
 * known requests after a delay. sendToHost() parses a message and, if answerDelays_ holds its
 * name, queues the reply in due_. update() checks due_ against the engine's clock and passes
 * replies that have come due to sendRaw(), which hands them to the engine's bridge. An engine must
 * be attached before anything is sent to the game, and queued replies wait until update() is
 * called.
 */
#include "host/StandInHost.hpp"

#include <algorithm>
#include <cassert>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/bridge/HostBridge.hpp"
#include "engine/core/Engine.hpp"

namespace host {

namespace {

using Json = nlohmann::json;

constexpr const char* kNameKey = "calling_method_name";
constexpr const char* kParamsKey = "calling_method_params";
constexpr const char* kBannerRequest = "loadAdMobBanner";
constexpr const char* kVideoRequest = "callUnityAd10";
// Due times are sums of frame intervals; an answer due on a frame must arrive on it.
constexpr double kTimeEpsilon = 1e-9;

Json paramsToJson(const Params& params) {
    Json object = Json::object();
    for (const auto& [key, value] : params) {
        object[key] = value;
    }
    return object;
}

// The wire's parameters are strings; anything else is kept as its JSON text.
Params paramsFromJson(const Json& object) {
    Params params;
    for (const auto& [key, value] : object.items()) {
        // A JSON string loses its quotes here, while the number 5 becomes "5" and a nested object
        // becomes its compact text.
        params[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return params;
}

std::string compact(const Json& json) {
    return json.dump(-1, ' ', true);
}

}  // namespace

StandInHost::StandInHost(Desc desc)
    : desc_(std::move(desc)), answerDelays_{{kBannerRequest, 0.5}, {kVideoRequest, 1.0}} {}

void StandInHost::answerAfter(std::string message, double seconds) {
    // Other names are ignored, since answerFor() has a reply for these two and an empty string for
    // the rest. Setting a delay after answerOff() turns the answer back on.
    if (message == kBannerRequest || message == kVideoRequest) {
        answerDelays_[std::move(message)] = seconds;
    }
}

void StandInHost::answerOff(std::string_view message) {
    if (auto found = answerDelays_.find(message); found != answerDelays_.end()) {
        answerDelays_.erase(found);
    }
}

std::string StandInHost::answerFor(std::string_view message) const {
    if (message == kBannerRequest) {
        return encode("returnFromBanner", {{"bundleid", bannerHeight_}});
    }
    if (message == kVideoRequest) {
        return encode("returnFromUnity", {{"bundleid", "10"}});
    }
    return {};
}

void StandInHost::send(std::string_view name, const Params& params) {
    sendRaw(encode(name, params));
}

void StandInHost::sendRaw(std::string_view text) {
    assert(engine_ && "StandInHost::sendRaw: no game is running (attach an engine first)");
    // Where assertions are compiled out, a text sent with no engine is still listed here but goes
    // no further.
    received_.emplace_back(text);
    if (!engine_) {
        return;
    }
    engine_->record("message received", {{"text", std::string(text)}});
    engine_->bridge().receiveFromHost(text);
}

std::string StandInHost::encode(std::string_view name, const Params& params) {
    Json message = Json::object();
    message[kNameKey] = std::string(name);
    if (!params.empty()) {
        message[kParamsKey] = paramsToJson(params);
    }
    return compact(message);
}

void StandInHost::attach(engine::Engine& engine) {
    engine_ = &engine;
    // Due times are readings of one engine's clock and would mean nothing on another's.
    due_.clear();
}

void StandInHost::detach() {
    engine_ = nullptr;
    due_.clear();
}

void StandInHost::update() {
    if (!engine_) {
        return;
    }
    const double now = engine_->time();
    // Taken out first: an answer may make the game send a message that queues another.
    std::vector<Due> ready;
    std::vector<Due> later;
    for (Due& due : due_) {
        (due.at <= now + kTimeEpsilon ? ready : later).push_back(std::move(due));
    }
    // Replies queued while the ready ones are being sent land in this new list, so even one with a
    // delay of 0 waits for the next update().
    due_ = std::move(later);
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& due : ready) {
        // The reply before this one may have led to detach(); the remaining ones are then dropped.
        if (!engine_) {
            return;
        }
        sendRaw(due.text);
    }
}

void StandInHost::sendToHost(std::string_view text) {
    SentMessage message{.time = engine_ ? engine_->time() : 0, .text = std::string(text)};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the unnamed path below.
    const Json wire = Json::parse(text, nullptr, false);
    const bool named = wire.is_object() && wire.contains(kNameKey) && wire[kNameKey].is_string();
    if (!named) {
        const std::string complaint =
            "host: a message that is not a named JSON object: " + std::string(text);
        if (engine_) {
            engine_->reportMisuse(complaint);
        } else {
            reportError(complaint);
        }
    } else {
        message.name = wire[kNameKey].get<std::string>();
        if (wire.contains(kParamsKey) && wire[kParamsKey].is_object()) {
            message.params = paramsFromJson(wire[kParamsKey]);
        }
    }
    if (engine_) {
        engine_->record("message sent", {{"name", message.name},
                                         {"params", compact(paramsToJson(message.params))}});
        if (auto delay = answerDelays_.find(message.name); delay != answerDelays_.end()) {
            // The reply's text is fixed now, not when it is sent. A banner request made at 2.0 s
            // with the default delay is due at 2.5 s.
            due_.push_back({message.time + delay->second, answerFor(message.name)});
        }
    }
    sent_.push_back(std::move(message));
    if (relay_) {
        relay_(text);
    }
}

void StandInHost::openLink(std::string_view url) {
    links_.emplace_back(url);
}

void StandInHost::endApplication() {
    endRequested_ = true;
}

void StandInHost::reportError(std::string_view line) {
    errors_.emplace_back(line);
    if (!quiet_) {
        std::cerr << line;
        if (line.empty() || line.back() != '\n') {
            std::cerr << '\n';
        }
    }
}

void StandInHost::clearRecords() {
    // Queued replies, answer delays and the end request stay as they are.
    sent_.clear();
    received_.clear();
    links_.clear();
    errors_.clear();
}

}  // namespace host
