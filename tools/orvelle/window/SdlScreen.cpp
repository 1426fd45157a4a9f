/*
 * Shows the game's frames in an SDL window and turns SDL's input into the events of the window's
 * loop. The entry point at the end sets the hints, makes the screen object, makes sure there is a
 * display and opens window, renderer and texture, and the caller gets the object only when all of
 * that worked. From then on a frame passes through upload, which writes its pixels into the
 * texture, and present, which draws the texture letterboxed. Both depend on what open settled: the
 * picture's size and the texture's pixel format.
 */
#include "window/SdlScreen.hpp"

#include <cmath>
#include <cstring>
#include <ostream>
#include <type_traits>

#include <X11/Xlib.h>
#include <unistd.h>

#include "window/Letterbox.hpp"

namespace orvelle {

namespace {

// Xlib ends the process when the X server goes away, after this handler, which must not
// return; the recording is already on disk, each step flushed as it was made.
int onDisplayLost(Display*) {
    // Written with plain write and left with _exit, so that no stream buffers, exit handlers or
    // destructors run: some of those could try to talk to the lost display. The size less one
    // leaves out the closing null. Status 2 is the one the help of `orvelle window` gives for a
    // display that goes away.
    constexpr char kMessage[] =
        "orvelle window: the display is gone (the X server closed the connection); the "
        "recording holds every step up to here\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    ::_exit(2);
}

// SDL falls back to drawing off screen when it finds no display; that is no window a person
// can see, unless asked for by name.
bool showsOnADisplay() {
    // A driver named in the environment is accepted whatever it is, so SDL_VIDEODRIVER=dummy runs
    // without a visible window.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (requested && *requested) {
        return true;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        // Starting such a driver is no error to SDL, so the reason is set by hand; the entry point
        // prints it through SDL_GetError like any other.
        SDL_SetError("only the %s video driver started", driver.c_str());
        return false;
    }
    return true;
}

// Goes by the character of the key in the current layout, not its place on the keyboard. A key
// added to DesktopKey needs a case here, or it arrives as Other.
DesktopKey desktopKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return DesktopKey::Escape;
        case SDLK_BACKSPACE:
            return DesktopKey::Backspace;
        case SDLK_b:
            return DesktopKey::B;
        case SDLK_p:
            return DesktopKey::P;
        case SDLK_F12:
            return DesktopKey::F12;
        case SDLK_q:
            return DesktopKey::Q;
        case SDLK_0:
            return DesktopKey::Digit0;
        case SDLK_1:
            return DesktopKey::Digit1;
        case SDLK_2:
            return DesktopKey::Digit2;
        case SDLK_3:
            return DesktopKey::Digit3;
        case SDLK_w:
            return DesktopKey::W;
        case SDLK_s:
            return DesktopKey::S;
        case SDLK_c:
            return DesktopKey::C;
        case SDLK_i:
            return DesktopKey::I;
        case SDLK_t:
            return DesktopKey::T;
        default:
            return DesktopKey::Other;
    }
}

// The loop's event for one of SDL's; false for those the loop has no use for (`to` then
// means nothing).
bool desktopEvent(const SDL_Event& from, DesktopEvent& to) {
    using Kind = DesktopEvent::Kind;
    // Some cases fill `to` before they decide: a press of the right button is written as a Press
    // and then refused by the return value.
    switch (from.type) {
        case SDL_QUIT:
            to = {.kind = Kind::Quit};
            return true;
        case SDL_WINDOWEVENT:
            to = {.kind = Kind::PointerLeft};
            return from.window.event == SDL_WINDOWEVENT_LEAVE;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            to = {.kind = from.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                  .x = from.button.x,
                  .y = from.button.y};
            return from.button.button == SDL_BUTTON_LEFT;
        case SDL_MOUSEMOTION:
            to = {.kind = Kind::Motion, .x = from.motion.x, .y = from.motion.y};
            return true;
        case SDL_KEYDOWN:
            to = {.kind = Kind::Key,
                  .key = desktopKey(from.key.keysym.sym),
                  .ctrl = (from.key.keysym.mod & KMOD_CTRL) != 0};
            // A key held down sends repeats, which are dropped, so that holding P does not pause
            // and resume over and over.
            return from.key.repeat == 0;
        default:
            return false;
    }
}

}  // namespace

SdlScreen::SdlScreen() = default;

// The order matters: the driver is asked about only once the video has started. In both failures
// SDL's error text holds the reason, which the entry point prints.
bool SdlScreen::onADisplay() const {
    return video_.ok() && showsOnADisplay();
}

// Passes over events of no use until it finds one the loop knows or the queue is empty. After
// false, `event` may hold remains of a refused one and must not be read.
bool SdlScreen::poll(DesktopEvent& event) {
    SDL_Event from;
    while (SDL_PollEvent(&from)) {
        if (desktopEvent(from, event)) {
            return true;
        }
    }
    return false;
}

// Each step runs only if the one before worked, so any failure ends with no texture and is
// reported once, with SDL's reason. The texture has the size of the game's screen, not of the
// window, so resizing the window leaves it as it is.
bool SdlScreen::open(engine::Size screen, std::ostream& err) {
    size_ = screen;
    const engine::Size start = startingSize(screen);
    window_.reset(SDL_CreateWindow("orvelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(start.width), static_cast<int>(start.height),
                                   SDL_WINDOW_RESIZABLE));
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
        // The window's format is taken only if it is a packed one of four bytes a pixel, which
        // copyPixels can write row by row.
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

// In points, which on a dense display can be fewer than the pixels present draws to.
engine::Size SdlScreen::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

// The image must be no larger than the screen given to open, because copyPixels goes by the
// image's size and not the texture's. If the lock fails, the texture keeps the picture it had.
void SdlScreen::upload(const engine::Image& image) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) {
        copyPixels(image, static_cast<std::uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(texture_.get());
    }
}

// Measures the output anew for each frame, so a resized window needs no handling of its own. The
// whole target is cleared first, because what it holds after the last present is undefined and the
// bars are not covered by the picture.
void SdlScreen::present(bool dimmed) {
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
        // Black at 190 of 255 leaves about a quarter of the picture's brightness. Without the
        // blend mode set above, the rectangle would be solid black. It covers the picture only,
        // not the bars.
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, kInterstitialVeil);
        SDL_RenderFillRect(renderer_.get(), &target);
    }
    SDL_RenderPresent(renderer_.get());
}

// Has three ways: a plain copy when the texture is RGBA too, a swap of red and blue for the two
// common window formats, and SDL's slower conversion for the rest.
void SdlScreen::copyPixels(const engine::Image& image, std::uint8_t* to, int pitch) const {
    const bool swapped = format_ == SDL_PIXELFORMAT_ARGB8888 || format_ == SDL_PIXELFORMAT_RGB888;
    if (!swapped && format_ != SDL_PIXELFORMAT_RGBA32) {
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          image.width * 4, format_, to, pitch);
        return;
    }
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* from =
            image.rgba.data() + static_cast<std::size_t>(row) * image.width * 4;
        // Rows are stepped by the texture's pitch, which may be more than width times four when
        // rows are padded; one copy of the whole image would then come out slanted.
        std::uint8_t* line = to + static_cast<std::size_t>(row) * pitch;
        if (!swapped) {
            std::memcpy(line, from, static_cast<std::size_t>(image.width) * 4);
            continue;
        }
        for (int i = 0; i < image.width * 4; i += 4) {
            // Red and blue change places: the bytes 10, 20, 30, 255 become 30, 20, 10, 255.
            line[i] = from[i + 2];
            line[i + 1] = from[i + 1];
            line[i + 2] = from[i];
            line[i + 3] = from[i + 3];
        }
    }
}

// Halves the size until it fits in nine tenths of the desktop. A 1920x1080 screen on a desktop of
// the same size exceeds 1728x972 and starts at 960x540.
engine::Size SdlScreen::startingSize(engine::Size screen) {
    // These values stay in use when SDL cannot tell the display's bounds.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    engine::Size size = screen;
    while (size.width > usable.w * 0.9 || size.height > usable.h * 0.9) {
        size = {std::floor(size.width / 2), std::floor(size.height / 2)};
    }
    return size;
}

}  // namespace orvelle

// The window module's entry point (see DesktopScreen.hpp), the one name it exports.
extern "C" __attribute__((visibility("default"))) void orvelle_open_desktop_screen(
    engine::Size screen, std::ostream& err, std::unique_ptr<orvelle::DesktopScreen>& opened) {
    using orvelle::SdlScreen;
    // Takes the nearest pixel when scaling. SDL reads this hint when a texture is created, so it
    // has to be set before open.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Without the capture, a finger dragged out of the window leaves it.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    auto sdl = std::make_unique<SdlScreen>();
    if (!sdl->onADisplay()) {
        err << "orvelle window: there is no display to open a window on (" << SDL_GetError()
            << "); set DISPLAY to an X server (or run under xvfb-run), or choose another SDL "
               "video driver with SDL_VIDEODRIVER\n";
        return;
    }
    if (sdl->open(screen, err)) {
        // Comes after the window, so a failed start does not also complain about sound. The return
        // value is not needed: a window without speakers is still handed over.
        sdl->openSpeakers(err);
        if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
            XSetIOErrorHandler(orvelle::onDisplayLost);
        }
        opened = std::move(sdl);
    }
}
// The module is opened at run time and its function found by name, where no compiler or linker
// compares the types. This stops the build if the function and the type its caller uses drift
// apart.
static_assert(std::is_same_v<decltype(orvelle_open_desktop_screen), orvelle::OpenDesktopScreen>);
