// The desktop window of `orvelle window`: shows each frame the capture renderer draws, turns
// the mouse and keys into the session's calls, and paces the game at 60 frames a second. The
// window itself comes from the window module, opened only here.
#include "window/Window.hpp"

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "Folders.hpp"
#include "Play.hpp"
#include "SceneTree.hpp"
#include "Summary.hpp"
#include "Tokens.hpp"
#include "engine/assets/Png.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"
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
constexpr int kExitTerminated = 128 + SIGTERM;  // as a shell reports a process it ended
constexpr const char* kKeys =
    "mouse = finger · Esc/Backspace = back · B = background/foreground · P = pause · "
    "F12 = pause and write the shown frame · I = the node under the mouse · T = the tree · "
    "Ctrl+Q or closing = quit";
// The share of the picture left when an interstitial dims it, as the window shows it.
constexpr int kDimmedShare = 255 - kInterstitialVeil;

// Set by SIGTERM: the loop ends as if closed, the recording is finished, the status is 143.
volatile std::sig_atomic_t terminated = 0;
// A signal handler may do very little, so it only sets the flag; run() reads it once a pass.
void onTerminate(int) {
    terminated = 1;
}

// The loop: input, one frame of game time, drawing, pacing.
class WindowLoop {
  public:
    // All four are held by reference and must outlive the loop, which is why runWindow() keeps its
    // changed copy of the options in a variable of its own.
    WindowLoop(WindowSession& session, DesktopScreen& screen, const WindowOptions& options,
               std::ostream& err)
        : session_(session), screen_(screen), options_(options), err_(err) {}

    // Input comes before the frame, so a click reaches the game in the same pass, and drawing
    // comes after it. Once quit_ is set the pass is still completed: unless paused, a last frame
    // runs and is drawn before the loop ends.
    void run() {
        err_ << "window: " << kKeys << '\n';
        auto next = Clock::now();
        while (!quit_) {
            handleEvents();
            quit_ = quit_ || terminated != 0;
            // While paused no game time passes, but events, prompts and drawing go on, so a click
            // or a key still reaches the session and is recorded between the same two frames.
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
            // The deadline moves on from the last deadline, not from the current time, so a little
            // time lost in one pass is made up in the next and the rate does not drift.
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            const auto now = Clock::now();
            if (next > now) {
                // Rounded down to whole milliseconds: with 9.7 ms left it sleeps for 9, and the
                // untouched deadline gives the rest to the next pass.
                std::this_thread::sleep_for(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - now));
            } else if (now - next > std::chrono::milliseconds(100)) {
                // Up to 100 ms late the deadline stays, and passes run without a sleep until they
                // have caught up: 50 ms is the time of three frames. Beyond that the lost time is
                // written off.
                next = now;  // fallen behind: no burst of frames to catch up
            }
        }
    }

    const FrameTimes& times() const { return times_; }

  private:
    // Empties the event queue each pass. Motion is only stored in pendingMove_; a press, a release
    // and the pointer leaving flush it first, so the session hears of the last move before what
    // followed it.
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
                    pointer_ = {static_cast<double>(event.x), static_cast<double>(event.y)};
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

    // A click outside the picture has no picture point and is ignored without a word. Inside it,
    // the session answers false when an open interstitial swallowed the click.
    void press(int x, int y) {
        flushMove();
        const auto picture = mouseBox().toPicture({static_cast<double>(x), static_cast<double>(y)});
        if (picture && !session_.press(session_.designPoint(*picture))) {
            err_ << "window: click dropped: an interstitial covers the game (C closes it)\n";
        }
    }

    // A finger dragged off the window is gone: the touch is cancelled.
    void motion(int x, int y) {
        // Built from the window's size at this moment, so a resize in the middle of a drag is
        // followed.
        const Letterbox box = mouseBox();
        const engine::Vec2 point{static_cast<double>(x), static_cast<double>(y)};
        const engine::Size window = box.window();
        // The far edges are already outside: in a window 960 points wide, x = 959 is in and x =
        // 960 is out.
        if (point.x < 0 || point.y < 0 || point.x >= window.width || point.y >= window.height) {
            // The unsent move goes with its touch. After the cancel fingerDown() is false, so
            // further motion only updates pointer_ until the next press.
            pendingMove_.reset();
            session_.cancel();
            return;
        }
        // Inside the window but beside the picture, the finger is held at the picture's edge and
        // the drag goes on. Each motion replaces the one still waiting.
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
                // Input is handled before the game's next frame, so pausing here keeps the written
                // frame on show until P resumes the game.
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
                // Relies on Digit0 to Digit3 being consecutive: key 3 gives 3 * 50 = 150 pixels,
                // and key 0 gives 0, which the session takes as no banner.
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
            case DesktopKey::I:
                tellNodeUnderPointer();
                break;
            case DesktopKey::T:
                tellTree();
                break;
            case DesktopKey::Other:
                break;
        }
    }

    // Prints a prompt once, when it changes, while the title goes on showing it for as long as the
    // question is open. With no question open the title lists the keys instead.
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
        // The text is built each pass but handed to the window only when it differs, not 60 times
        // a second.
        if (title != lastTitle_) {
            screen_.setTitle(title);
            lastTitle_ = title;
        }
        // Stored even when empty, so that the same question asked again after an answer is printed
        // again.
        lastPrompt_ = prompt;
    }

    void draw() {
        // Rendering and uploading are needed only after a game frame. A paused pass presents the
        // texture already there, with the dimming decided anew, so an interstitial closed during
        // the pause brightens the picture at once.
        if (stale_) {
            const auto start = Clock::now();
            engine::renderScene(session_.device().engine(), rows_, shown_);
            const double render = millisecondsSince(start);
            const auto uploading = Clock::now();
            screen_.upload(shown_);
            const double upload = millisecondsSince(uploading);
            const auto presenting = Clock::now();
            screen_.present(session_.interstitialShowing());
            const double present = millisecondsSince(presenting);
            // The timings pile up for the whole run, so they are kept only when they will be
            // printed.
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

    // The node under the mouse, with its path and its line of the tree.
    void tellNodeUnderPointer() {
        const engine::Scene* scene = session_.device().scene();
        // Uses the last motion seen, in window points; there is no result when the mouse stands
        // outside the picture.
        const auto picture = mouseBox().toPicture(pointer_);
        if (!scene || !picture) {
            err_ << "window: the mouse is not over the game\n";
            return;
        }
        const engine::Vec2 point = session_.designPoint(*picture);
        const engine::Node* node = nodeAt(*scene, point);
        if (!node) {
            err_ << "window: nothing at " << formatPoint(point) << '\n';
            return;
        }
        err_ << "window: at " << formatPoint(point) << ": " << nameForPeople(*node, *scene) << '\n'
             << treeText(*node, *scene) << '\n';
    }

    void tellTree() {
        if (const engine::Scene* scene = session_.device().scene()) {
            err_ << "window: " << scene->sceneClass() << '\n' << treeText(*scene, *scene) << '\n';
        }
    }

    // The frame as the window shows it: the renderer's picture, dimmed under an interstitial.
    engine::Image shownPicture() const {
        // Dims a copy: done in shown_ itself, a second F12 during the same pause would darken the
        // picture twice.
        engine::Image picture = shown_;
        if (session_.interstitialShowing()) {
            for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
                // The fourth byte of each pixel is its alpha and stays as it is.
                if (i % 4 != 3) {
                    // Adding 127 before the division rounds to the nearest value: a colour byte of
                    // 255 becomes exactly kDimmedShare, and 0 stays 0.
                    picture.rgba[i] =
                        static_cast<std::uint8_t>((picture.rgba[i] * kDimmedShare + 127) / 255);
                }
            }
        }
        return picture;
    }

    // The frame on show, for comparing with a screenshot, in the run's folder as everything
    // the run writes.
    void writeShownFrame() {
        // Named by the engine's frame number, so a second F12 during the same pause gives the same
        // name again.
        const fs::path file =
            options_.folder /
            ("orvelle-frame-" + std::to_string(session_.device().engine().frame()) + ".png");
        const engine::Image picture = shownPicture();
        if (engine::writePng(file.string(), picture.width, picture.height, picture.rgba)) {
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
    // The renderer and the frame on show, kept from frame to frame with their memory.
    engine::SceneRows rows_;
    engine::Image shown_;
    // The last motion not yet handed to the session, in picture pixels; empty when none waits.
    std::optional<engine::Vec2> pendingMove_;
    engine::Vec2 pointer_{};
    std::string lastPrompt_;
    std::string lastTitle_;
    bool quit_ = false;
    bool paused_ = false;
    // Whether the game has moved on since the last upload. True from the start, so the first pass
    // draws a picture even if P has already paused it.
    bool stale_ = true;
};

// Ends the recording the session wrote as it went.
bool finishRecording(WindowSession& session, std::ofstream& out, const fs::path& file,
                     std::ostream& err) {
    session.finishRecording();
    // Closing writes out what is still buffered, and a failed stream stays failed, so the one
    // check after it also catches writes that failed during the play.
    out.close();
    if (!out) {
        err << "orvelle window: cannot write the recording " << file.string() << '\n';
        return false;
    }
    err << "window: recording written to " << file.string() << '\n';
    return true;
}

}  // namespace

// Gathers what the game needs before the session exists; the first thing missing ends the run with
// kExitUnreadable. The order of the locals matters at the end: the session goes when its block
// closes, then the screen whose speakers it uses, then the module the screen came from.
int runWindow(const WindowOptions& options, engine::StartHook startHook, std::ostream& out,
              std::ostream& err) {
    if (std::optional<std::string> problem = packageProblem(options.package)) {
        err << *problem << '\n';
        return kExitUnreadable;
    }
    std::ofstream recording;
    if (options.record) {
        // Opened before the window, so a path that cannot be written is told at once and not after
        // the play. Truncation empties an earlier recording of that name.
        recording.open(*options.record, std::ios::binary | std::ios::trunc);
        if (!recording) {
            err << "orvelle window: cannot write the recording " << options.record->string()
                << '\n';
            return kExitUnreadable;
        }
    }
    const std::optional<WindowModule> module = WindowModule::load(options.module, err);
    if (!module) {
        return kExitUnreadable;
    }
    const std::unique_ptr<DesktopScreen> screen = module->open(options.screen, err);
    if (!screen) {
        return kExitUnreadable;
    }
    // Asked for once the window is open, so a run that cannot show one ends before it reaches
    // this.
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
        if (options.record) {
            session.recordTo(recording);
        }
        WindowOptions inFolder = options;
        inFolder.folder = folder->path;
        WindowLoop loop(session, *screen, inFolder, err);
        // Cleared before the handler is installed; the other way round, a signal arriving in
        // between would be wiped out.
        terminated = 0;
        const auto previous = std::signal(SIGTERM, onTerminate);
        loop.run();
        // The earlier handler comes back before the recording is closed, so a SIGTERM from here on
        // acts as it did before the loop.
        std::signal(SIGTERM, previous);
        if (options.record && !finishRecording(session, recording, *options.record, err)) {
            status = kExitUnreadable;
        }
        // Comes after the recording, which is thus finished for a terminated run too. If both went
        // wrong, the status is that of the signal.
        if (terminated != 0) {
            err << "window: ended by SIGTERM\n";
            status = kExitTerminated;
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
