// The desktop window of `orvelle window`: shows each frame the capture renderer draws, turns
// the mouse and keys into the session's calls, and paces the game at 60 frames a second. The
// window itself comes from the window module, opened only here.
#include "window/Window.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "Folders.hpp"
#include "Play.hpp"
#include "Summary.hpp"
#include "engine/assets/Png.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "window/DesktopScreen.hpp"
#include "window/FrameTimes.hpp"
#include "window/Letterbox.hpp"
#include "window/WindowModule.hpp"
#include "window/WindowSession.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kKeys =
    "mouse = finger · Esc/Backspace = back · B = background/foreground · P = pause · "
    "F12 = pause and write the shown frame · Ctrl+Q or closing = quit";

// The loop: input, one frame of game time, drawing, pacing.
class WindowLoop {
  public:
    WindowLoop(WindowSession& session, DesktopScreen& screen, const WindowOptions& options,
               std::ostream& err)
        : session_(session), screen_(screen), options_(options), err_(err) {}

    void run() {
        err_ << "window: " << kKeys << '\n';
        auto next = Clock::now();
        while (!quit_) {
            handleEvents();
            if (!paused_) {
                session_.frame();
                stale_ = true;
            }
            if (session_.device().applicationEnded()) {
                err_ << "window: the game ended the application\n";
                quit_ = true;
            }
            tellPrompt();
            draw();
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            const auto now = Clock::now();
            if (next > now) {
                std::this_thread::sleep_for(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - now));
            } else if (now - next > std::chrono::milliseconds(100)) {
                next = now;  // fallen behind: no burst of frames to catch up
            }
        }
    }

    const FrameTimes& times() const { return times_; }

  private:
    void handleEvents() {
        DesktopEvent event;
        while (screen_.poll(event)) {
            switch (event.kind) {
                case DesktopEvent::Kind::Quit:
                    quit_ = true;
                    break;
                case DesktopEvent::Kind::PointerLeft:
                    flushMove();
                    session_.cancel();
                    break;
                case DesktopEvent::Kind::Press:
                    press(event.x, event.y);
                    break;
                case DesktopEvent::Kind::Motion:
                    if (session_.fingerDown()) {
                        motion(event.x, event.y);
                    }
                    break;
                case DesktopEvent::Kind::Release:
                    flushMove();
                    session_.release();
                    break;
                case DesktopEvent::Kind::Key:
                    key(event.key, event.ctrl);
                    break;
            }
        }
        flushMove();
    }

    // The picture's place for mouse coordinates (window points).
    Letterbox mouseBox() const { return Letterbox(screen_.windowSize(), options_.screen); }

    void press(int x, int y) {
        flushMove();
        const auto picture = mouseBox().toPicture({static_cast<double>(x), static_cast<double>(y)});
        if (picture) {
            session_.press(session_.designPoint(*picture));
        }
    }

    // A finger dragged off the window is gone: the touch is cancelled.
    void motion(int x, int y) {
        const Letterbox box = mouseBox();
        const engine::Vec2 point{static_cast<double>(x), static_cast<double>(y)};
        const engine::Size window = box.window();
        if (point.x < 0 || point.y < 0 || point.x >= window.width || point.y >= window.height) {
            pendingMove_.reset();
            session_.cancel();
            return;
        }
        pendingMove_ = box.toPictureClamped(point);
    }

    // Moves are gathered to one a frame, the last one, as a phone reports them.
    void flushMove() {
        if (pendingMove_) {
            session_.drag(session_.designPoint(*pendingMove_));
            pendingMove_.reset();
        }
    }

    void key(DesktopKey key, bool ctrl) {
        switch (key) {
            case DesktopKey::Escape:
            case DesktopKey::Backspace:
                session_.back();
                break;
            case DesktopKey::B:
                session_.toggleBackground();
                err_ << "window: the game is "
                     << (session_.inBackground() ? "in the background" : "in the foreground")
                     << '\n';
                break;
            case DesktopKey::P:
                paused_ = !paused_;
                break;
            case DesktopKey::F12:
                paused_ = true;
                writeShownFrame();
                break;
            case DesktopKey::Q:
                quit_ = ctrl;
                break;
            case DesktopKey::Digit0:
            case DesktopKey::Digit1:
            case DesktopKey::Digit2:
            case DesktopKey::Digit3:
                session_.answerBanner(
                    (static_cast<int>(key) - static_cast<int>(DesktopKey::Digit0)) * 50);
                break;
            case DesktopKey::W:
            case DesktopKey::S:
                session_.answerVideo(key == DesktopKey::W);
                break;
            case DesktopKey::C:
                session_.closeInterstitial();
                break;
            case DesktopKey::Other:
                break;
        }
    }

    void tellPrompt() {
        const std::string prompt = session_.prompt();
        if (prompt != lastPrompt_ && !prompt.empty()) {
            err_ << "window: " << prompt << '\n';
        }
        std::string title = "orvelle · " + session_.device().sceneClass();
        if (paused_) {
            title += " · paused (P)";
        }
        if (session_.inBackground()) {
            title += " · in the background (B)";
        }
        title += " · " + (prompt.empty() ? std::string(kKeys) : prompt);
        if (title != lastTitle_) {
            screen_.setTitle(title);
            lastTitle_ = title;
        }
        lastPrompt_ = prompt;
    }

    void draw() {
        if (stale_) {
            const auto start = Clock::now();
            shown_ = engine::renderScene(session_.device().engine());
            const double render = millisecondsSince(start);
            const auto uploading = Clock::now();
            screen_.upload(shown_);
            const double upload = millisecondsSince(uploading);
            const auto presenting = Clock::now();
            screen_.present(session_.interstitialShowing());
            const double present = millisecondsSince(presenting);
            if (options_.stats) {
                times_.render.push_back(render);
                times_.upload.push_back(upload);
                times_.present.push_back(present);
            }
            stale_ = false;
            return;
        }
        screen_.present(session_.interstitialShowing());
    }

    // The renderer's picture of the frame on show, for comparing with a screenshot.
    void writeShownFrame() {
        const fs::path file = fs::absolute(
            "orvelle-frame-" + std::to_string(session_.device().engine().frame()) + ".png");
        if (engine::writePng(file.string(), shown_.width, shown_.height, shown_.rgba)) {
            err_ << "window: paused; frame written to " << file.string() << '\n';
        } else {
            err_ << "window: cannot write " << file.string() << '\n';
        }
    }

    WindowSession& session_;
    DesktopScreen& screen_;
    const WindowOptions& options_;
    std::ostream& err_;
    FrameTimes times_;
    engine::Image shown_;
    std::optional<engine::Vec2> pendingMove_;
    std::string lastPrompt_;
    std::string lastTitle_;
    bool quit_ = false;
    bool paused_ = false;
    bool stale_ = true;
};

bool writeRecording(const fs::path& file, const std::string& text, std::ostream& err) {
    std::ofstream out(file);
    out << text;
    out.close();
    if (!out) {
        err << "orvelle window: cannot write the recording " << file.string() << '\n';
        return false;
    }
    err << "window: recording written to " << file.string() << '\n';
    return true;
}

}  // namespace

int runWindow(const WindowOptions& options, engine::StartHook startHook, std::ostream& out,
              std::ostream& err) {
    if (std::optional<std::string> problem = packageProblem(options.package)) {
        err << *problem << '\n';
        return kExitUnreadable;
    }
    if (options.record && !std::ofstream(*options.record)) {
        err << "orvelle window: cannot write the recording " << options.record->string() << '\n';
        return kExitUnreadable;
    }
    const std::optional<WindowModule> module = WindowModule::load(options.module, err);
    if (!module) {
        return kExitUnreadable;
    }
    const std::unique_ptr<DesktopScreen> screen = module->open(options.screen, err);
    if (!screen) {
        return kExitUnreadable;
    }
    const std::optional<RunFolder> folder = runFolder(options.data, err);
    if (!folder) {
        return kExitUnreadable;
    }
    int status = kExitPassed;
    {
        WindowSession session({.startHook = startHook,
                               .package = options.package,
                               .data = folder->path,
                               .screen = options.screen,
                               .sound = screen->speakers()},
                              out);
        WindowLoop loop(session, *screen, options, err);
        loop.run();
        if (options.record && !writeRecording(*options.record, session.recording(), err)) {
            status = kExitUnreadable;
        }
        if (options.stats) {
            loop.times().print(err, options.screen, screen->rendererName());
        }
        print(out, summarize(session.log(), session.device()));
    }
    // A temporary folder stays too: it holds what the person played (settings, photos).
    out << "  folder   " << folder->path.string()
        << (folder->temporary ? "  (temporary, kept)" : "  (kept)") << '\n';
    return status;
}

}  // namespace orvelle
