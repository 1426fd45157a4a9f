#pragma once

// The desktop window as the window's loop sees it: frames shown, input read, in the loop's
// own terms. It is made by the window module (orvelle-window.so), the only code that knows
// SDL; `orvelle window` opens the module at run time, so that no other command loads SDL and
// the fifty libraries behind it.
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Geometry.hpp"

namespace orvelle {

// The keys the window answers to; every other key is Other.
enum class DesktopKey {
    Escape,
    Backspace,
    B,
    P,
    F12,
    Q,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    W,
    S,
    C,
    I,  // the node under the mouse
    T,  // the whole tree
    Other
};

struct DesktopEvent {
    enum class Kind { Quit, PointerLeft, Press, Motion, Release, Key };
    Kind kind = Kind::Quit;
    // Window points, for Press and Motion.
    int x = 0;
    int y = 0;
    // For Key: which one, and whether Ctrl was held.
    DesktopKey key = DesktopKey::Other;
    bool ctrl = false;
};

// The black veil over the game while an interstitial covers it, its opacity of 255; the
// window's written frame dims alike.
inline constexpr int kInterstitialVeil = 190;

class DesktopScreen {
  public:
    virtual ~DesktopScreen() = default;

    // The next input waiting, false when there is none. Presses and releases are of the left
    // button only, keys are those pressed (not their repeats); every motion is told.
    virtual bool poll(DesktopEvent& event) = 0;
    // The window's size in points, the units of the pointer's place.
    virtual engine::Size windowSize() const = 0;
    // The frame into the window's picture; the picture into the window, letterboxed, dimmed
    // while an interstitial covers the game.
    virtual void upload(const engine::Image& image) = 0;
    virtual void present(bool dimmed) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // What draws the window, for --stats.
    virtual std::string rendererName() const = 0;
    // Where the game's sound is heard; nullptr when there is no audio device (said once,
    // when the window opened). Lives as long as the screen.
    virtual engine::SoundOutput* speakers() = 0;
};

// The module's one entry point, exported under the name kOpenDesktopScreen: opens the video
// and a window for a screen of `screen` pixels into `opened`; leaves it empty, with the reason
// on `err`, when there is no display or no window.
using OpenDesktopScreen = void(engine::Size screen, std::ostream& err,
                               std::unique_ptr<DesktopScreen>& opened);
inline constexpr const char* kOpenDesktopScreen = "orvelle_open_desktop_screen";

}  // namespace orvelle
