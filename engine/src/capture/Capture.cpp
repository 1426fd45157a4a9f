#include "engine/capture/Capture.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/assets/Png.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"

namespace engine {

namespace {

// Rows drawn and written at a time: about a quarter of a megabyte on a 1920-pixel screen, in
// place of the 8 MB of a whole one.
constexpr int kBandRows = 32;

bool writeScreen(Engine& engine, const std::string& path) {
    const SceneRows rows(engine);
    PngWriter png(path, rows.width(), rows.height(), true);
    std::vector<std::uint8_t> band(static_cast<std::size_t>(rows.width()) * kBandRows * 4);
    for (int first = 0; first < rows.height() && !png.failed(); first += kBandRows) {
        const int count = std::min(kBandRows, rows.height() - first);
        rows.draw(first, count, band.data());
        png.write(band.data(), count);
    }
    return png.finish();
}

}  // namespace

void Capture::captureScreen(const std::string& fileName, Done done) {
    std::error_code ec;
    const std::filesystem::path folder = engine_.platform().writableFolder();
    std::filesystem::path file = std::filesystem::absolute(folder / fileName, ec);
    if (ec) {
        file = folder / fileName;
    }
    const std::string path = file.string();
    const bool written = writeScreen(engine_, path);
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
