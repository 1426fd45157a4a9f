#include "host/Device.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/app/View.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr int kTouchId = 0;

// A fresh, private folder under the system's temporary directory.
fs::path makeTemporaryFolder() {
    // mkdtemp overwrites the six X characters in place, so the string must be writable, and
    // afterwards it holds the name of the folder that was created.
    std::string pattern = (fs::temp_directory_path() / "orvelle-device-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("Device: cannot create a temporary folder from " + pattern);
    }
    return pattern;
}

fs::path existingFolder(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
}

}  // namespace

// Members are initialised in the order the class declares them, so desc_ must come first there and
// folder_ before host_, which is given the folder.
Device::Device(DeviceDesc desc)
    : desc_(std::move(desc)),
      folder_(desc_.writableFolder.empty() ? makeTemporaryFolder()
                                           : existingFolder(desc_.writableFolder)),
      ownsFolder_(desc_.writableFolder.empty()),
      host_({.frameSize = desc_.screen, .writableFolder = folder_}) {}

// The run ends before the folder goes, while the engine may still use it. A folder the caller
// named is kept, and a failed removal is ignored because a destructor must not throw.
Device::~Device() {
    endRun();
    if (ownsFolder_) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

void Device::endRun() {
    // The application was handed a reference to the engine at launch, so it goes while the engine
    // is still alive.
    app_.reset();
    // Detached before the engine goes, so that nothing said during its teardown reaches a
    // half-destroyed engine.
    host_.detach();
    engine_.reset();
    finger_.reset();
}

void Device::launch() {
    assert(desc_.startHook && "Device::launch: the device was given no start hook");
    endRun();
    engine_ = std::make_unique<engine::Engine>(
        host_, engine::EngineDesc{.packageRoot = desc_.package, .strict = desc_.strict});
    // The host is attached before the application starts, so the bridge already works while
    // launched() runs.
    host_.attach(*engine_);
    engine_->audio().setOutput(desc_.sound);
    app_ = desc_.startHook();
    app_->launched(*engine_);
}

engine::Engine& Device::engine() const {
    assert(engine_ && "Device::engine: launch() first");
    return *engine_;
}

void Device::advance(double seconds) {
    if (const std::optional<long long> count = framesOf(seconds)) {
        stepFrames(*count);
    }
}

void Device::frames(int count) {
    stepFrames(count);
}

// Rounds to the nearest whole frame: with frames of 1/60 s, 0.05 s gives 3 and 0.005 s gives 0. A
// NaN fails both comparisons and is reported like a negative time.
std::optional<long long> Device::framesOf(double seconds) {
    if (seconds >= 0 && seconds <= kLongestWait) {
        return std::llround(seconds / engine().frameInterval());
    }
    const std::string why = seconds > kLongestWait
                                ? fmt::format("a wait is at most {:.0f} s, a day", kLongestWait)
                                : std::string("time only runs forwards");
    engine().reportMisuse(
        fmt::format("device: cannot advance by {:.6g} s; {}, so none passes", seconds, why));
    return std::nullopt;
}

void Device::stepFrames(long long count) {
    for (long long i = 0; i < count && !runFailed(); ++i) {
        stepOnce();
    }
}

// The condition is asked before the first frame and again after the last: a limit of 3 frames asks
// it up to four times. A refused wait asks it once and passes no time.
bool Device::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    const std::optional<long long> limit = framesOf(maxSeconds);
    if (!limit) {
        return condition();
    }
    for (long long frame = 0; !condition(); ++frame) {
        if (frame >= *limit || runFailed()) {
            return false;
        }
        stepOnce();
    }
    return true;
}

void Device::stepOnce() {
    const auto start = std::chrono::steady_clock::now();
    engine_->stepFrame();
    host_.update();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    slowestFrame_ = std::max(slowestFrame_, took.count());
}

// Reading resets the maximum, so each call covers the frames since the previous one. A new launch
// does not reset it.
double Device::takeSlowestFrame() {
    return std::exchange(slowestFrame_, 0.0);
}

bool Device::runFailed() const {
    return engine().faults().failed();
}

engine::Node* Device::node(std::string_view path) const {
    const engine::Scene* running = scene();
    return running ? running->findPath(path, engine::PathStart::Anywhere) : nullptr;
}

std::optional<engine::Vec2> Device::locate(std::string_view path) const {
    const engine::Node* found = node(path);
    if (!found) {
        return std::nullopt;
    }
    // The bounding box is in the parent's coordinates, so the parent converts its centre, and a
    // node without a parent needs no conversion.
    const engine::Vec2 centre = found->boundingBox().centre();
    return found->parent() ? found->parent()->toWorld(centre) : centre;
}

bool Device::touchDown(engine::Vec2 point) {
    reportIfOffScreen(point);
    // The finger is remembered even when nothing claims the touch, so the later move and lift are
    // still delivered.
    finger_ = point;
    return engine().input().touchDown(kTouchId, point);
}

void Device::touchMove(engine::Vec2 point) {
    if (!finger_) {
        return;
    }
    reportIfOffScreen(point);
    finger_ = point;
    engine().input().touchMove(kTouchId, point);
}

void Device::touchUp() {
    if (!finger_) {
        return;
    }
    // The position is copied and the finger cleared first, so it already counts as lifted while
    // the input handlers run.
    const engine::Vec2 last = *finger_;
    finger_.reset();
    engine().input().touchUp(kTouchId, last);
}

void Device::touchCancel() {
    if (!finger_) {
        return;
    }
    const engine::Vec2 last = *finger_;
    finger_.reset();
    engine().input().touchCancel(kTouchId, last);
}

void Device::reportIfOffScreen(engine::Vec2 point) {
    const engine::View* view = engine().view();
    const engine::Size screen = view ? view->designSize() : engine().frameSize();
    // The edges count as on screen, so both (0, 0) and (width, height) pass without a report.
    const bool onScreen =
        point.x >= 0 && point.y >= 0 && point.x <= screen.width && point.y <= screen.height;
    if (!onScreen) {
        engine().reportMisuse(
            fmt::format("device: a touch at ({:.6g}, {:.6g}) is outside the screen ({:.6g} x "
                        "{:.6g} design points); it is delivered as given",
                        point.x, point.y, screen.width, screen.height));
    }
}

bool Device::tap(engine::Vec2 point) {
    const bool claimed = touchDown(point);
    touchUp();
    return claimed;
}

// A path that finds no node sends no touch and gives false, the same result as a tap that nothing
// claimed.
bool Device::tap(std::string_view path) {
    const std::optional<engine::Vec2> point = locate(path);
    return point && tap(*point);
}

void Device::accelerate(double x, double y, double z) {
    engine().input().accelerate({.x = x, .y = y, .z = z, .time = engine().time()});
}

void Device::backKey() {
    engine().input().backKey();
}

void Device::background() {
    app_->enteredBackground(engine());
}

void Device::foreground() {
    app_->enteringForeground(engine());
}

engine::Scene* Device::scene() const {
    return engine_ ? engine_->director().runningScene() : nullptr;
}

std::string Device::sceneClass() const {
    const engine::Scene* running = scene();
    return running ? running->sceneClass() : std::string();
}

// The class name alone is not enough: during a transition the outgoing scene is still there, and
// the arrival counts only once it has gone.
bool Device::arrivedAt(const std::string& wanted) const {
    return launched() && sceneClass() == wanted && !engine_->director().outgoingScene();
}

engine::Node* Device::layer() const {
    const engine::Scene* running = scene();
    if (!running || running->children().empty()) {
        return nullptr;
    }
    return running->children().front().get();
}

std::vector<fs::path> Device::captures() const {
    std::vector<fs::path> pictures;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png") {
            pictures.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

bool Device::applicationEnded() const {
    return host_.endRequested() || (engine_ && engine_->ended());
}

}  // namespace host
