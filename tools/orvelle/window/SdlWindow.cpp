// The desktop window of `orvelle window`, on SDL2: shows each frame the capture renderer
// draws, turns the mouse and keys into the session's calls, and paces the game at 60 frames
// a second. With SdlScreen, the only files that know SDL; linked into the orvelle program alone.
#include <SDL.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "Folders.hpp"
#include "Play.hpp"
#include "Summary.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "window/FrameTimes.hpp"
#include "window/Letterbox.hpp"
#include "window/SdlScreen.hpp"
#include "window/Window.hpp"
#include "window/WindowSession.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Game time and wall time share this step: each turn of the loop runs at most one game frame and
// then moves the deadline on by this much.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kKeys =
    "mouse = finger · Esc/Backspace = back · B = background/foreground · P = pause · "
    "F12 = pause and write the shown frame · Ctrl+Q or closing = quit";

// The loop: input, one frame of game time, drawing, pacing.
class WindowLoop {
  public:
    // Keeps references to all four arguments, so they must outlive the loop.
    WindowLoop(WindowSession& session, Screen& screen, const WindowOptions& options,
               std::ostream& err)
        : session_(session), screen_(screen), options_(options), err_(err) {}

    // Input comes before the game frame, so a touch takes effect in the frame drawn in the same
    // turn. A pause skips only the game frame: events, title and drawing go on, which is how P can
    // end it. A turn that sets quit_ still runs to its end.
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
            // The deadline moves by a fixed step from the last deadline, not from now, so time
            // spent drawing is taken out of the wait instead of slowing the game.
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            const auto now = Clock::now();
            if (next > now) {
                // The cast drops the fraction: 12.7 ms left becomes a delay of 12. The early wake
                // does not add up, because the next wait is measured against the same schedule.
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
            } else if (now - next > std::chrono::milliseconds(100)) {
                // A lag of up to 100 ms, about six frames, is made up by turns without a delay;
                // after a stall of 250 ms the schedule starts again from now.
                next = now;  // fallen behind: no burst of frames to catch up
            }
        }
    }

    // Stays empty unless the stats option is set.
    const FrameTimes& times() const { return times_; }

  private:
    // Drains the queue once a turn. Moves wait in pendingMove_ while other events act at once, so
    // each event that starts, ends or cancels a touch flushes the waiting move first to keep the
    // order in which things happened.
    void handleEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                        flushMove();
                        session_.cancel();
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        press(event.button.x, event.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // The pointer moving with no button held is no touch, so it leaves no pending
                    // move.
                    if (session_.fingerDown()) {
                        motion(event.motion.x, event.motion.y);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        // Without this flush the finger would lift at the previous position
                        // instead of where the drag ended.
                        flushMove();
                        session_.release();
                    }
                    break;
                case SDL_KEYDOWN:
                    // Holding a key acts once; repeats would flip P and B back and forth.
                    if (!event.key.repeat) {
                        key(event.key.keysym);
                    }
                    break;
                default:
                    break;
            }
        }
        // Delivers the last move of the batch before the coming game frame.
        flushMove();
    }

    void press(int x, int y) {
        flushMove();
        const auto picture =
            screen_.mouseBox().toPicture({static_cast<double>(x), static_cast<double>(y)});
        // toPicture() gives nothing for a point it cannot place on the picture, and such a press
        // starts no touch.
        if (picture) {
            session_.press(session_.designPoint(*picture));
        }
    }

    // A finger dragged off the window is gone: the touch is cancelled.
    void motion(int x, int y) {
        const Letterbox box = screen_.mouseBox();
        const engine::Vec2 point{static_cast<double>(x), static_cast<double>(y)};
        const engine::Size window = box.window();
        // The far edges are exclusive: in a window 480 wide, x runs from 0 to 479.
        if (point.x < 0 || point.y < 0 || point.x >= window.width || point.y >= window.height) {
            // The waiting move is dropped, not flushed, so that no drag follows the cancelled
            // touch.
            pendingMove_.reset();
            session_.cancel();
            return;
        }
        // Overwrites any earlier move of this turn. Unlike a press, a drag that strays off the
        // picture but stays in the window goes on, through the clamped conversion.
        pendingMove_ = box.toPictureClamped(point);
    }

    // Moves are gathered to one a frame, the last one, as a phone reports them.
    void flushMove() {
        if (pendingMove_) {
            session_.drag(session_.designPoint(*pendingMove_));
            pendingMove_.reset();
        }
    }

    void key(const SDL_Keysym& key) {
        switch (key.sym) {
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE:
                session_.back();
                break;
            case SDLK_b:
                session_.toggleBackground();
                err_ << "window: the game is "
                     << (session_.inBackground() ? "in the background" : "in the foreground")
                     << '\n';
                break;
            case SDLK_p:
                paused_ = !paused_;
                break;
            case SDLK_F12:
                // Sets the pause rather than toggling it, so a second F12 stays paused and only P
                // resumes. Events come before the game frame, so the engine's frame number still
                // belongs to the picture last drawn.
                paused_ = true;
                writeShownFrame();
                break;
            case SDLK_q:
                quit_ = (key.mod & KMOD_CTRL) != 0;
                break;
            case SDLK_0:
            case SDLK_1:
            case SDLK_2:
            case SDLK_3:
                // The digit keycodes are consecutive, so the keys 0 to 3 give 0, 50, 100 and 150.
                session_.answerBanner(static_cast<int>(key.sym - SDLK_0) * 50);
                break;
            case SDLK_w:
            case SDLK_s:
                session_.answerVideo(key.sym == SDLK_w);
                break;
            case SDLK_c:
                session_.closeInterstitial();
                break;
            default:
                break;
        }
    }

    // Runs every turn but writes only on a change: the prompt goes to the log when it is new, and
    // the title is set when its text differs from the last one.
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
        // Remembered even when empty, so the same prompt is logged again if it returns after a
        // gap.
        lastPrompt_ = prompt;
    }

    void draw() {
        // Rendering is needed only after a game frame. While paused the texture is presented again
        // as it is, which still follows a resized window and an interstitial that has just been
        // closed; those repeats stay out of the timings.
        if (stale_) {
            const auto start = Clock::now();
            shown_ = engine::renderScene(session_.device().engine());
            const double render = millisecondsSince(start);
            const double upload = screen_.upload(shown_);
            const double present = screen_.present(session_.interstitialShowing());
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
        // Made absolute so that the message tells the person where the file went; frame 1234 gives
        // orvelle-frame-1234.png in the current folder.
        const fs::path file = fs::absolute(
            "orvelle-frame-" + std::to_string(session_.device().engine().frame()) + ".png");
        if (engine::writePng(file.string(), shown_.width, shown_.height, shown_.rgba)) {
            err_ << "window: paused; frame written to " << file.string() << '\n';
        } else {
            err_ << "window: cannot write " << file.string() << '\n';
        }
    }

    WindowSession& session_;
    Screen& screen_;
    const WindowOptions& options_;
    std::ostream& err_;
    FrameTimes times_;
    // Kept after the upload so that F12 can write the very picture on show.
    engine::Image shown_;
    // In picture coordinates; designPoint() converts it only when it is flushed.
    std::optional<engine::Vec2> pendingMove_;
    std::string lastPrompt_;
    std::string lastTitle_;
    bool quit_ = false;
    bool paused_ = false;
    // Starts true, so the first turn renders a picture even if P was pressed before it.
    bool stale_ = true;
};

bool writeRecording(const fs::path& file, const std::string& text, std::ostream& err) {
    std::ofstream out(file);
    out << text;
    // Closed before the check, because buffered text may fail to reach the disk only now. The same
    // check catches a file that never opened.
    out.close();
    if (!out) {
        err << "orvelle window: cannot write the recording " << file.string() << '\n';
        return false;
    }
    err << "window: recording written to " << file.string() << '\n';
    return true;
}

}  // namespace

// Checks what can fail before play starts, cheapest first, and each of those failures returns
// kExitUnreadable. Only then does the session begin.
int runWindow(const WindowOptions& options, engine::StartHook startHook, std::ostream& out,
              std::ostream& err) {
    if (!fs::is_directory(options.package)) {
        err << "orvelle: no package at " << options.package.string() << '\n';
        return kExitUnreadable;
    }
    // Opens the file for writing right away, so that a bad path is found before a long session and
    // not after it. This also creates the file or empties an existing one.
    if (options.record && !std::ofstream(*options.record)) {
        err << "orvelle window: cannot write the recording " << options.record->string() << '\n';
        return kExitUnreadable;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Without the capture, a finger dragged out of the window leaves it.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Declared before the screen, so that it is destroyed after it and SDL's video outlasts the
    // window.
    const Video video;
    if (!video.ok() || !showsOnADisplay()) {
        err << "orvelle window: there is no display to open a window on (" << SDL_GetError()
            << "); set DISPLAY to an X server (or run under xvfb-run), or choose another SDL "
               "video driver with SDL_VIDEODRIVER\n";
        return kExitUnreadable;
    }
    Screen screen;
    if (!screen.open(options.screen, err)) {
        return kExitUnreadable;
    }
    // Asked for after the window, so a run without a display returns before it needs a folder.
    const std::optional<RunFolder> folder = runFolder(options.data, err);
    if (!folder) {
        return kExitUnreadable;
    }
    int status = kExitPassed;
    {
        // The inner block ends the loop and then the session before the closing line about the
        // folder is printed.
        WindowSession session({.startHook = startHook,
                               .package = options.package,
                               .data = folder->path,
                               .screen = options.screen},
                              out);
        WindowLoop loop(session, screen, options, err);
        loop.run();
        // A recording that cannot be written changes the exit status, but the timings and the
        // summary are still printed.
        if (options.record && !writeRecording(*options.record, session.recording(), err)) {
            status = kExitUnreadable;
        }
        if (options.stats) {
            loop.times().print(err, options.screen, screen.rendererName());
        }
        print(out, summarize(session.log(), session.device()));
    }
    // A temporary folder stays too: it holds what the person played (settings, photos).
    out << "  folder   " << folder->path.string()
        << (folder->temporary ? "  (temporary, kept)" : "  (kept)") << '\n';
    return status;
}

}  // namespace orvelle
