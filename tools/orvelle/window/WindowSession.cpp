/*
 * Runs the game on a host device for a person at the window and writes the play down as a
 * scenario. An input method records its step and then passes the same thing to the device, so the
 * recording keeps the order of the play. In the other direction, the game's messages come through
 * the log to heard(), which opens a question in decisions_; prompt() words the open ones and the
 * answer methods close them through take(). While the interstitial's question is open, new presses
 * are turned away.
 */
#include "window/WindowSession.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "Gestures.hpp"
#include "SceneTree.hpp"
#include "TimelinePrinter.hpp"
#include "Tokens.hpp"
#include "engine/app/View.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "window/Letterbox.hpp"

namespace orvelle {

namespace {

constexpr const char* kBannerRequest = "loadAdMobBanner";
constexpr const char* kInterstitialRequest = "loadAdMobInterstitial";
constexpr const char* kVideoRequest = "callUnityAd10";

host::DeviceDesc deviceDesc(const WindowSessionDesc& desc) {
    return {.startHook = desc.startHook,
            .package = desc.package,
            .writableFolder = desc.data,
            .screen = desc.screen,
            .strict = false,
            .sound = desc.sound};
}

std::string header(const WindowSessionDesc& desc) {
    const std::string size = std::to_string(std::lround(desc.screen.width)) + "x" +
                             std::to_string(std::lround(desc.screen.height));
    return "# Played by hand in " + desc.playedIn + " on a " + size +
           " screen. Replay it with\n#   orvelle play --screen " + size + " FILE\n";
}

}  // namespace

WindowSession::WindowSession(const WindowSessionDesc& desc, std::ostream& timeline)
    : device_(deviceDesc(desc)), recorder_(header(desc)), keepEvents_(desc.keepEvents) {
    device_.host().setQuiet(true);
    log_.addListener(TimelinePrinter(timeline));
    // Each line as it happens, even when the terminal is a pipe.
    log_.addListener([&timeline](const engine::JournalEntry&) { timeline.flush(); });
    log_.addListener([this](const engine::JournalEntry& entry) { heard(entry); });
    // Off before the launch: the first request may go out while the game starts.
    for (const char* request : {kBannerRequest, kVideoRequest}) {
        // Recorded as well, ahead of the launch step, so that the scenario has the same setting
        // before the game starts. The interstitial is not in the list: closing one sends the game
        // nothing.
        device_.host().answerOff(request);
        recorder_.step(std::string("answer ") + request + " off");
    }
    device_.launch();
    log_.follow(&device_.engine().journal());
    recorder_.step("launch");
}

WindowSession::~WindowSession() {
    // The device's teardown is no part of the play.
    log_.follow(nullptr);
}

void WindowSession::frame() {
    device_.frames(1);
    // Counted after the frame has run, so that a step recorded next stands behind it.
    recorder_.framePassed();
    if (!keepEvents_) {
        // Keeps a long play from piling up entries, unless the session was asked to hold on to
        // them.
        log_.forget();
    }
}

bool WindowSession::press(engine::Vec2 design) {
    if (fingerDown_) {
        // A second press during a touch is ignored; true, because no interstitial dropped it and
        // the window has nothing to tell.
        return true;
    }
    // Rounded once, here, so that the device and the recording get the same point: 123.456 becomes
    // 123.46 for both.
    const engine::Vec2 point = roundToHundredths(design);
    if (interstitialShowing()) {
        // The game never sees it; said, so that a person and the recording know.
        ++dropped_;
        recorder_.note("dropped: a click at " + formatPoint(point) +
                       " while an interstitial covers the game");
        return false;
    }
    fingerDown_ = true;
    // The target is named before the touch is delivered, since the game may move or remove the
    // node in answer.
    recorder_.step("down " + touchTarget(point));
    // Told as a scenario's touch-down is: what stood there and what came of it.
    Finger(device_, log_).down(point);
    return true;
}

void WindowSession::drag(engine::Vec2 design) {
    // After a cancel or a refused press there is no touch, and a move must be neither recorded nor
    // sent.
    if (!fingerDown_) {
        return;
    }
    const engine::Vec2 point = roundToHundredths(design);
    recorder_.step("move " + touchTarget(point));
    device_.touchMove(point);
}

void WindowSession::release() {
    if (!fingerDown_) {
        return;
    }
    fingerDown_ = false;
    recorder_.step("up");
    device_.touchUp();
}

void WindowSession::cancel() {
    if (!fingerDown_) {
        return;
    }
    fingerDown_ = false;
    recorder_.step("cancel");
    device_.touchCancel();
}

void WindowSession::back() {
    recorder_.step("back");
    device_.backKey();
}

void WindowSession::toggleBackground() {
    // Flipped first, so that the step and the device call below both follow the new state.
    background_ = !background_;
    recorder_.step(background_ ? "background" : "foreground");
    if (background_) {
        device_.background();
    } else {
        device_.foreground();
    }
}

std::string WindowSession::prompt() const {
    std::string text;
    // Listed in the order they were asked. With none open the text stays empty, which the window
    // takes as nothing to ask.
    for (HostDecision decision : decisions_) {
        text += text.empty() ? "" : " · ";
        switch (decision) {
            case HostDecision::Banner:
                text += "banner requested: 1 = 50 px, 2 = 100 px, 3 = 150 px, 0 = none";
                break;
            case HostDecision::Interstitial:
                text += "interstitial showing: C closes it";
                break;
            case HostDecision::Video:
                text += "rewarded video: W = watched to the end, S = skipped";
                break;
        }
    }
    return text;
}

bool WindowSession::answerBanner(int heightPixels) {
    // A digit pressed with no banner question open does nothing. Otherwise 100 sends
    // returnFromBanner with bundleid=100, while 0 closes the question with a note and sends
    // nothing; the game's next request then opens it again.
    if (!take(HostDecision::Banner)) {
        return false;
    }
    if (heightPixels > 0) {
        hostAnswer("returnFromBanner", std::to_string(heightPixels));
    } else {
        recorder_.note("no banner");
    }
    return true;
}

bool WindowSession::answerVideo(bool watched) {
    if (!take(HostDecision::Video)) {
        return false;
    }
    // Only a video watched to the end is reported to the game; a skipped one leaves just a note in
    // the recording.
    if (watched) {
        hostAnswer("returnFromUnity", "10");
    } else {
        recorder_.note("rewarded video skipped");
    }
    return true;
}

bool WindowSession::closeInterstitial() {
    // Taking the question away is what lets press() through again.
    if (!take(HostDecision::Interstitial)) {
        return false;
    }
    recorder_.note("interstitial closed");
    return true;
}

void WindowSession::hostText(std::string_view text) {
    // A scenario line is trimmed: text with spaces at its ends would replay without them.
    const bool oneLine = text.find_first_of("\r\n") == std::string_view::npos;
    // The test for empty comes first, since front() and back() need a character to look at.
    const bool trimmed = text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                                          text.back() != ' ' && text.back() != '\t');
    if (oneLine && trimmed) {
        recorder_.step("host-raw " + std::string(text));
    } else {
        recorder_.note("a host text that no scenario line can hold was delivered here");
    }
    // The game gets the text unchanged in either case, even when the recording holds only a note
    // of it.
    device_.host().sendRaw(text);
}

bool WindowSession::interstitialShowing() const {
    return std::find(decisions_.begin(), decisions_.end(), HostDecision::Interstitial) !=
           decisions_.end();
}

engine::Vec2 WindowSession::designPoint(engine::Vec2 picturePixel) const {
    const engine::Size screen = device_.engine().frameSize();
    // There may be no view yet; 960 by 640 then serves as the design size.
    const engine::View* view = device_.engine().view();
    return pictureToDesign(picturePixel, screen,
                           view ? view->designSize() : engine::Size{960, 640});
}

// The node under the point, with the point's offset from its centre, and the point itself as
// a comment: the recording then follows the node when the layout moves it. A bare point where
// no named node stands.
std::string WindowSession::touchTarget(engine::Vec2 point) const {
    const engine::Scene* scene = device_.scene();
    const engine::Node* hit = scene ? nodeAt(*scene, point) : nullptr;
    const std::string path = hit ? pathOf(*hit, *scene) : std::string();
    if (path.empty()) {
        return formatPoint(point);
    }
    const engine::Vec2 offset = point - worldBox(*hit).centre();
    return fmt::format("{}@{:.17g},{:.17g}  # at {}", path, offset.x, offset.y, formatPoint(point));
}

std::string WindowSession::recording() const {
    return recorder_.finished(device_.sceneClass());
}

// Reached through the listener added in the constructor. Only messages the game sends can open a
// question; other entries are passed over.
void WindowSession::heard(const engine::JournalEntry& entry) {
    if (entry.event != "message sent") {
        return;
    }
    const std::string name = fieldOf(entry, "name");
    if (name == kBannerRequest) {
        ask(HostDecision::Banner);
    } else if (name == kInterstitialRequest) {
        ask(HostDecision::Interstitial);
        recorder_.note("interstitial shown");
    } else if (name == kVideoRequest) {
        ask(HostDecision::Video);
    }
}

// A request repeated before the answer is one question: each scene asks for the banner
// until one arrives.
void WindowSession::ask(HostDecision decision) {
    if (std::find(decisions_.begin(), decisions_.end(), decision) == decisions_.end()) {
        decisions_.push_back(decision);
    }
}

// Closes the question if it is open. False means that nothing was asked, and the callers then
// neither record nor send.
bool WindowSession::take(HostDecision decision) {
    auto found = std::find(decisions_.begin(), decisions_.end(), decision);
    if (found == decisions_.end()) {
        return false;
    }
    decisions_.erase(found);
    return true;
}

void WindowSession::hostAnswer(const std::string& name, const std::string& bundle) {
    // Recorded before it is sent, so that a note caused by the game's response, such as a new
    // interstitial, comes after it.
    recorder_.step("host " + name + " bundleid=" + bundle);
    device_.host().send(name, {{"bundleid", bundle}});
}

}  // namespace orvelle
