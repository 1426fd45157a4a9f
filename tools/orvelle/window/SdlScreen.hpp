#pragma once

// The SDL side of the window: SDL's video, the window with its renderer and the texture the
// frames go to. Built into the window module alone (see DesktopScreen.hpp).
#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/capture/Capture.hpp"
#include "engine/core/Geometry.hpp"
#include "window/DesktopScreen.hpp"
#include "window/SdlSpeakers.hpp"

namespace orvelle {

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

// The window, its renderer and the streaming texture of the screen's size, on the video it
// holds open.
class SdlScreen final : public DesktopScreen {
  public:
    // SDL's video; the window is opened by open().
    SdlScreen();

    // Whether SDL's video started on a display a person can see; false, with the reason in
    // SDL_GetError(), when not.
    bool onADisplay() const;
    // Opens the window at the screen's size (halved until it fits the display); false, with
    // SDL's reason on `err`, when it cannot.
    bool open(engine::Size screen, std::ostream& err);

    bool poll(DesktopEvent& event) override;
    engine::Size windowSize() const override;
    void upload(const engine::Image& image) override;
    void present(bool dimmed) override;
    void setTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_.get(), title.c_str());
    }
    std::string rendererName() const override { return rendererName_; }
    engine::SoundOutput* speakers() override { return speakers_.get(); }
    // Opens the default audio device; without one, says so on `err` and stays silent.
    void openSpeakers(std::ostream& err) { speakers_ = SdlSpeakers::open(err); }

  private:
    // RGBA rows into the texture: as they are, or with red and blue swapped for the
    // little-endian 32-bit formats of X11 windows, which SDL's general converter does slowly.
    void copyPixels(const engine::Image& image, std::uint8_t* to, int pitch) const;
    // The screen's size, halved until it fits the display with room to spare.
    static engine::Size startingSize(engine::Size screen);

    // Declared first, so that it closes after the window.
    Video video_;
    engine::Size size_;
    Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
    std::string rendererName_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> texture_;
    std::unique_ptr<SdlSpeakers> speakers_;
};

}  // namespace orvelle
