#pragma once

#include <deque>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "EventLog.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Geometry.hpp"
#include "host/Device.hpp"
#include "window/Recorder.hpp"

namespace orvelle {

struct WindowSessionDesc {
    engine::StartHook startHook = nullptr;
    std::filesystem::path package{};
    std::filesystem::path data{};
    engine::Size screen{1920, 1080};
    // The front end the recording's first line names.
    std::string playedIn = "`orvelle window`";
    // Whether the session's log keeps every entry for the run's end, or forgets them after
    // each frame (a page open for hours; the timeline has told them already).
    bool keepEvents = true;
    // Where the game's sound is heard; nullptr: nowhere. It must outlive the session.
    engine::SoundOutput* sound = nullptr;
};

// What the host would decide, asked of the person at the window.
enum class HostDecision {
    Banner,        // the banner's height (or none)
    Interstitial,  // an interstitial is showing until the person closes it
    Video,         // the rewarded video: watched to the end or not
};

// A game played by hand: the device harness driven by what a person does, each event told
// in the timeline's format and each action written down as a scenario. Knows nothing of the
// window system; the front end turns its events into these calls and shows each frame.
class WindowSession {
  public:
    // Launches at once. The host answers nothing on its own: the person decides.
    WindowSession(const WindowSessionDesc& desc, std::ostream& timeline);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // One frame of game time.
    void frame();

    // The finger, in design points. A press while an interstitial covers the game is dropped
    // (noted in the recording): false then.
    bool press(engine::Vec2 design);
    void drag(engine::Vec2 design);
    void release();
    // The finger left the window.
    void cancel();
    bool fingerDown() const { return fingerDown_; }

    void back();
    void toggleBackground();
    bool inBackground() const { return background_; }

    // The host's decisions waiting for the person, oldest first, each once.
    const std::deque<HostDecision>& decisions() const { return decisions_; }
    // What the person is asked now, with the keys that answer; "" when nothing waits.
    std::string prompt() const;
    // Answers the oldest decision of that kind; false when none waits.
    bool answerBanner(int heightPixels);  // 0: no banner
    bool answerVideo(bool watched);
    bool closeInterstitial();
    // A host that speaks for itself (the web page's): its wire text, delivered as it is and
    // recorded as `host-raw`. A text no scenario line can hold (a line break, spaces at its
    // ends) is delivered all the same and noted in the recording.
    void hostText(std::string_view text);
    bool interstitialShowing() const;

    // The design point under a pixel of the screen's picture (top row first).
    engine::Vec2 designPoint(engine::Vec2 picturePixel) const;

    host::Device& device() { return device_; }
    const EventLog& log() const { return log_; }
    // The scenario of everything done so far, ending with `expect scene`.
    std::string recording() const;
    // Writes the recording to `sink` as it grows, each step flushed; `finishRecording` ends it.
    void recordTo(std::ostream& sink) { recorder_.writeTo(sink); }
    void finishRecording() { recorder_.close(device_.sceneClass()); }
    // Clicks ignored while an interstitial covered the game.
    int droppedClicks() const { return dropped_; }

  private:
    void heard(const engine::JournalEntry& entry);
    void ask(HostDecision decision);
    bool take(HostDecision decision);
    void hostAnswer(const std::string& name, const std::string& bundle);
    std::string touchTarget(engine::Vec2 point) const;

    host::Device device_;
    EventLog log_;
    Recorder recorder_;
    std::deque<HostDecision> decisions_;
    bool fingerDown_ = false;
    bool background_ = false;
    int dropped_ = 0;
    bool keepEvents_ = true;
};

}  // namespace orvelle
