// The desktop window of `orvelle window`, on SDL2: shows each frame the capture renderer
// draws, turns the mouse and keys into the session's calls, and paces the game at 60 frames
// a second. The only file that knows SDL; it is linked into the orvelle program alone.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Folders.hpp"
#include "Play.hpp"
#include "Summary.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "window/Letterbox.hpp"
#include "window/Window.hpp"
#include "window/WindowSession.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kKeys =
    "mouse = finger · Esc/Backspace = back · B = background/foreground · P = pause · "
    "F12 = pause and write the shown frame · Ctrl+Q or closing = quit";

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL's video, open for the life of the window.
class Video {
  public:
    Video() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~Video() {
        if (ok_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

// Milliseconds each part of a frame took, for --stats.
struct FrameTimes {
    std::vector<double> render, upload, present;

    static double mean(const std::vector<double>& times) {
        double sum = 0;
        for (double t : times) {
            sum += t;
        }
        return times.empty() ? 0 : sum / static_cast<double>(times.size());
    }
    static double percentile(std::vector<double> times, double share) {
        if (times.empty()) {
            return 0;
        }
        std::sort(times.begin(), times.end());
        return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
    }
    void print(std::ostream& err, engine::Size screen, const std::string& renderer) const {
        std::vector<double> whole(render.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            whole[i] = render[i] + upload[i] + present[i];
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "window: %zu frames at %.0fx%.0f (SDL renderer %s): render %.2f ms, upload "
                      "%.2f ms, present "
                      "%.2f ms on average; a whole frame %.2f ms on average, %.2f ms at the 95th "
                      "percentile, %.2f ms at most\n",
                      whole.size(), screen.width, screen.height, renderer.c_str(), mean(render),
                      mean(upload), mean(present), mean(whole), percentile(whole, 0.95),
                      percentile(whole, 1.0));
        err << line;
    }
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window, its renderer and the streaming texture of the screen's size.
class Screen {
  public:
    bool open(engine::Size screen, std::ostream& err) {
        size_ = screen;
        const engine::Size start = startingSize(screen);
        window_.reset(SDL_CreateWindow("orvelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(start.width),
                                       static_cast<int>(start.height), SDL_WINDOW_RESIZABLE));
        if (window_) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        }
        if (renderer_) {
            // Drawn by the processor, the texture takes the window's own format, so that
            // presenting copies rather than converts each pixel; a graphics driver takes the
            // renderer's RGBA as it is.
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_.get(), &info);
            rendererName_ = info.name ? info.name : "?";
            const Uint32 own = SDL_GetWindowPixelFormat(window_.get());
            if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 && !SDL_ISPIXELFORMAT_FOURCC(own) &&
                SDL_BYTESPERPIXEL(own) == 4) {
                format_ = own;
            }
            texture_.reset(SDL_CreateTexture(renderer_.get(), format_, SDL_TEXTUREACCESS_STREAMING,
                                             static_cast<int>(screen.width),
                                             static_cast<int>(screen.height)));
        }
        if (!texture_) {
            err << "orvelle window: cannot open a window: " << SDL_GetError() << '\n';
            return false;
        }
        return true;
    }

    // The picture's place for mouse coordinates (window points).
    Letterbox mouseBox() const {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_.get(), &width, &height);
        return Letterbox({static_cast<double>(width), static_cast<double>(height)}, size_);
    }

    double upload(const engine::Image& image) {
        const auto start = Clock::now();
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) {
            copyPixels(image, static_cast<std::uint8_t*>(pixels), pitch);
            SDL_UnlockTexture(texture_.get());
        }
        return millisecondsSince(start);
    }

    double present(bool dimmed) {
        const auto start = Clock::now();
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
        const engine::Rect placed =
            Letterbox({static_cast<double>(width), static_cast<double>(height)}, size_).placed();
        const SDL_Rect target{static_cast<int>(std::lround(placed.origin.x)),
                              static_cast<int>(std::lround(placed.origin.y)),
                              static_cast<int>(std::lround(placed.size.width)),
                              static_cast<int>(std::lround(placed.size.height))};
        SDL_SetRenderDrawColor(renderer_.get(), 32, 32, 36, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
        if (dimmed) {
            // An interstitial covers the game until the person closes it.
            SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 190);
            SDL_RenderFillRect(renderer_.get(), &target);
        }
        SDL_RenderPresent(renderer_.get());
        return millisecondsSince(start);
    }

    // RGBA rows into the texture: as they are, or with red and blue swapped for the
    // little-endian 32-bit formats of X11 windows, which SDL's general converter does slowly.
    void copyPixels(const engine::Image& image, std::uint8_t* to, int pitch) const {
        const bool swapped =
            format_ == SDL_PIXELFORMAT_ARGB8888 || format_ == SDL_PIXELFORMAT_RGB888;
        if (!swapped && format_ != SDL_PIXELFORMAT_RGBA32) {
            SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                              image.width * 4, format_, to, pitch);
            return;
        }
        for (int row = 0; row < image.height; ++row) {
            const std::uint8_t* from =
                image.rgba.data() + static_cast<std::size_t>(row) * image.width * 4;
            std::uint8_t* line = to + static_cast<std::size_t>(row) * pitch;
            if (!swapped) {
                std::memcpy(line, from, static_cast<std::size_t>(image.width) * 4);
                continue;
            }
            for (int i = 0; i < image.width * 4; i += 4) {
                line[i] = from[i + 2];
                line[i + 1] = from[i + 1];
                line[i + 2] = from[i];
                line[i + 3] = from[i + 3];
            }
        }
    }

    const std::string& rendererName() const { return rendererName_; }

    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

  private:
    // The screen's size, halved until it fits the display with room to spare.
    static engine::Size startingSize(engine::Size screen) {
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        engine::Size size = screen;
        while (size.width > usable.w * 0.9 || size.height > usable.h * 0.9) {
            size = {std::floor(size.width / 2), std::floor(size.height / 2)};
        }
        return size;
    }

    engine::Size size_;
    Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
    std::string rendererName_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> texture_;
};

// The loop: input, one frame of game time, drawing, pacing.
class WindowLoop {
  public:
    WindowLoop(WindowSession& session, Screen& screen, const WindowOptions& options,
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
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
            } else if (now - next > std::chrono::milliseconds(100)) {
                next = now;  // fallen behind: no burst of frames to catch up
            }
        }
    }

    const FrameTimes& times() const { return times_; }

  private:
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
                    if (session_.fingerDown()) {
                        motion(event.motion.x, event.motion.y);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        flushMove();
                        session_.release();
                    }
                    break;
                case SDL_KEYDOWN:
                    if (!event.key.repeat) {
                        key(event.key.keysym);
                    }
                    break;
                default:
                    break;
            }
        }
        flushMove();
    }

    void press(int x, int y) {
        flushMove();
        const auto picture =
            screen_.mouseBox().toPicture({static_cast<double>(x), static_cast<double>(y)});
        if (picture) {
            session_.press(session_.designPoint(*picture));
        }
    }

    // A finger dragged off the window is gone: the touch is cancelled.
    void motion(int x, int y) {
        const Letterbox box = screen_.mouseBox();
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
    engine::Image shown_;
    std::optional<engine::Vec2> pendingMove_;
    std::string lastPrompt_;
    std::string lastTitle_;
    bool quit_ = false;
    bool paused_ = false;
    bool stale_ = true;
};

// SDL falls back to drawing off screen when it finds no display; that is no window a person
// can see, unless asked for by name.
bool showsOnADisplay() {
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (requested && *requested) {
        return true;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_SetError("only the %s video driver started", driver.c_str());
        return false;
    }
    return true;
}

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
    if (!fs::is_directory(options.package)) {
        err << "orvelle: no package at " << options.package.string() << '\n';
        return kExitUnreadable;
    }
    if (options.record && !std::ofstream(*options.record)) {
        err << "orvelle window: cannot write the recording " << options.record->string() << '\n';
        return kExitUnreadable;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Without the capture, a finger dragged out of the window leaves it.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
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
    const std::optional<RunFolder> folder = runFolder(options.data, err);
    if (!folder) {
        return kExitUnreadable;
    }
    int status = kExitPassed;
    {
        WindowSession session({.startHook = startHook,
                               .package = options.package,
                               .data = folder->path,
                               .screen = options.screen},
                              out);
        WindowLoop loop(session, screen, options, err);
        loop.run();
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
