#include "window/Recorder.hpp"

#include <cmath>
#include <cstdio>

namespace orvelle {

namespace {

constexpr double kFramesASecond = 60;

// A number with at most `decimals` decimals and no trailing zeros (fixed, not significant,
// digits: a long session's frame count stays exact).
std::string trimmed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result(text);
    if (result.find('.') != std::string::npos) {
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.') {
            result.pop_back();
        }
    }
    return result == "-0" ? "0" : result;
}

}  // namespace

std::string Recorder::pendingWait() const {
    // Six decimals keep a frame count exact: the player rounds seconds to whole frames.
    return frames_ == 0
               ? std::string()
               : "wait " + trimmed(static_cast<double>(frames_) / kFramesASecond, 6) + "\n";
}

void Recorder::step(std::string_view line) {
    text_ += pendingWait();
    text_ += line;
    text_ += '\n';
    frames_ = 0;
}

void Recorder::note(std::string_view line) {
    text_ += "# ";
    text_ += line;
    text_ += '\n';
}

std::string Recorder::finished(std::string_view scene) const {
    std::string text = text_ + pendingWait();
    if (!scene.empty()) {
        text += "expect scene " + std::string(scene) + "\n";
    }
    return text;
}

engine::Vec2 roundToHundredths(engine::Vec2 point) {
    return {std::round(point.x * 100) / 100, std::round(point.y * 100) / 100};
}

}  // namespace orvelle
