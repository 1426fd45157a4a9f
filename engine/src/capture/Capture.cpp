#include "engine/capture/Capture.hpp"

#include <filesystem>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"

namespace engine {

void Capture::captureScreen(const std::string& fileName, Done done) {
    const Image image = renderScene(engine_);
    std::error_code ec;
    const std::filesystem::path folder = engine_.platform().writableFolder();
    std::filesystem::path file = std::filesystem::absolute(folder / fileName, ec);
    if (ec) {
        file = folder / fileName;
    }
    const std::string path = file.string();
    const bool written = writePng(path, image.width, image.height, image.rgba);
    engine_.record("photo written", {{"path", path}, {"ok", written ? "true" : "false"}});
    pending_.push_back(
        {.succeeded = written, .path = path, .done = std::move(done), .frame = engine_.frame()});
}

void Capture::deliver() {
    // Completions may start new captures; those wait for a later frame.
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (Pending& capture : pending_) {
        (capture.frame < engine_.frame() ? due : waiting).push_back(std::move(capture));
    }
    pending_ = std::move(waiting);
    for (Pending& capture : due) {
        if (capture.done) {
            capture.done(capture.succeeded, capture.path);
        }
    }
}

}  // namespace engine
