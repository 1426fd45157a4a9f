// The game in a browser page: the device harness driven by the page's JavaScript through
// exported C functions. The page owns the frame loop (one frame of game time a display frame),
// the canvas, input, the host's side of the bridge and what is stored across reloads; this file
// only turns those calls into the window's session and hands back what the page shows.
#include <emscripten/emscripten.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "WebSpeakers.hpp"
#include "app/StartHook.hpp"
#include "engine/app/View.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "host/Device.hpp"
#include "window/WindowSession.hpp"

namespace {

constexpr const char* kPackage = "/package";
constexpr const char* kData = "/data";

// One game a page. Everything it hands out as text stays valid until the next call.
class WebGame {
  public:
    explicit WebGame(engine::Size screen)
        : session_(orvelle::WindowSessionDesc{.startHook = createGameApplication,
                                              .package = kPackage,
                                              .data = kData,
                                              .screen = screen,
                                              .playedIn = "the web page (`make serve`, ?record)",
                                              .keepEvents = false,
                                              .sound = &speakers_},
                   timeline_) {}

    orvelle::WindowSession& session() { return session_; }
    orvelle::WebSpeakers& speakers() { return speakers_; }

    const std::uint8_t* render() {
        shown_ = engine::renderScene(session_.device().engine());
        return shown_.rgba.data();
    }
    const engine::Image& shown() const { return shown_; }

    // The design point under a pixel of the screen's picture.
    engine::Vec2 design(double x, double y) const { return session_.designPoint({x, y}); }

    const char* keep(std::string text) {
        text_ = std::move(text);
        return text_.c_str();
    }

    // Texts sent to the host and links opened since the last call, as one JSON object. The
    // harness forgets them once handed over, so that a long session keeps only the game's own.
    const char* takeOutgoing() {
        host::StandInHost& host = session_.device().host();
        nlohmann::json sent = nlohmann::json::array();
        for (const host::SentMessage& message : host.sent()) {
            sent.push_back(message.text);
        }
        nlohmann::json links = nlohmann::json::array();
        for (const std::string& link : host.links()) {
            links.push_back(link);
        }
        host.clearRecords();
        // Invalid UTF-8 from the game is replaced, never thrown.
        return keep(nlohmann::json{{"sent", sent}, {"links", links}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    const char* takeTimeline() {
        std::string text = timeline_.str();
        timeline_.str({});
        return keep(std::move(text));
    }

  private:
    std::ostringstream timeline_;
    orvelle::WebSpeakers speakers_;  // outlives the session that plays into it
    orvelle::WindowSession session_;
    engine::Image shown_;
    std::string text_;
};

std::unique_ptr<WebGame>& game() {
    static std::unique_ptr<WebGame> running;
    return running;
}

}  // namespace

extern "C" {

// Launches the game on a screen of width x height pixels (16 to 8192 a side).
EMSCRIPTEN_KEEPALIVE int orvelle_start(int width, int height) {
    if (width < 16 || height < 16 || width > 8192 || height > 8192) {
        return 0;
    }
    game().reset();
    game() = std::make_unique<WebGame>(
        engine::Size{static_cast<double>(width), static_cast<double>(height)});
    return 1;
}

// One frame of game time.
EMSCRIPTEN_KEEPALIVE void orvelle_frame() {
    game()->session().frame();
}

// Draws the frame: width x height RGBA pixels, top row first, valid until the next draw.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* orvelle_render() {
    return game()->render();
}

EMSCRIPTEN_KEEPALIVE int orvelle_width() {
    return game()->shown().width;
}

EMSCRIPTEN_KEEPALIVE int orvelle_height() {
    return game()->shown().height;
}

// The finger, at a pixel of the screen's picture.
EMSCRIPTEN_KEEPALIVE void orvelle_press(double x, double y) {
    game()->session().press(game()->design(x, y));
}

EMSCRIPTEN_KEEPALIVE void orvelle_drag(double x, double y) {
    game()->session().drag(game()->design(x, y));
}

EMSCRIPTEN_KEEPALIVE void orvelle_release() {
    game()->session().release();
}

EMSCRIPTEN_KEEPALIVE void orvelle_cancel() {
    game()->session().cancel();
}

EMSCRIPTEN_KEEPALIVE void orvelle_back() {
    game()->session().back();
}

// The page hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void orvelle_background(int hidden) {
    if ((hidden != 0) != game()->session().inBackground()) {
        game()->session().toggleBackground();
    }
}

// A wire text from the host's side of the bridge.
EMSCRIPTEN_KEEPALIVE void orvelle_host_text(const char* text) {
    game()->session().hostText(text);
}

EMSCRIPTEN_KEEPALIVE void orvelle_close_interstitial() {
    game()->session().closeInterstitial();
}

EMSCRIPTEN_KEEPALIVE const char* orvelle_outgoing() {
    return game()->takeOutgoing();
}

EMSCRIPTEN_KEEPALIVE const char* orvelle_timeline() {
    return game()->takeTimeline();
}

EMSCRIPTEN_KEEPALIVE const char* orvelle_scene() {
    return game()->keep(game()->session().device().sceneClass());
}

EMSCRIPTEN_KEEPALIVE const char* orvelle_recording() {
    return game()->keep(game()->session().recording());
}

EMSCRIPTEN_KEEPALIVE const char* orvelle_data_folder() {
    return kData;
}

// The picture pixel at the centre of the node at `path` in the running scene ("x,y"), or ""
// when there is none: for tests that touch a node as a player would, where it shows.
EMSCRIPTEN_KEEPALIVE const char* orvelle_locate(const char* path) {
    const host::Device& device = game()->session().device();
    const auto point = device.locate(path);
    if (!point) {
        return game()->keep("");
    }
    const engine::Engine& engine = device.engine();
    const engine::Size screen = engine.frameSize();
    const engine::Size design =
        engine.view() ? engine.view()->designSize() : engine::Size{960, 640};
    const double x = point->x * screen.width / design.width;
    const double y = (design.height - point->y) * screen.height / design.height;
    return game()->keep(std::to_string(x) + "," + std::to_string(y));
}

// The game's sound for the page's speakers: `frames` stereo frames at `rate` a second,
// interleaved float samples valid until the next call; nullptr before the game starts.
EMSCRIPTEN_KEEPALIVE const float* orvelle_mix(int frames, int rate) {
    return game() ? game()->speakers().pull(frames, rate) : nullptr;
}

// The bytes the game's heap holds in use now, for watching it over a long session.
EMSCRIPTEN_KEEPALIVE std::size_t orvelle_heap_in_use() {
    return mallinfo().uordblks;
}

}  // extern "C"
