#include "window/Recorder.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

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

void Recorder::append(std::string_view text) {
    text_ += text;
    if (sink_) {
        *sink_ << text;
        sink_->flush();
    }
}

void Recorder::writeTo(std::ostream& sink) {
    sink_ = &sink;
    sink << text_;
    sink.flush();
}

void Recorder::step(std::string_view line) {
    append(pendingWait() + std::string(line) + '\n');
    frames_ = 0;
}

void Recorder::note(std::string_view line) {
    append("# " + std::string(line) + '\n');
}

std::string Recorder::tail(std::string_view scene) const {
    std::string text = pendingWait();
    if (!scene.empty()) {
        text += "expect scene " + std::string(scene) + "\n";
    }
    return text;
}

std::string Recorder::finished(std::string_view scene) const {
    return text_ + tail(scene);
}

void Recorder::close(std::string_view scene) {
    if (sink_) {
        *sink_ << tail(scene);
        sink_->flush();
    }
}

engine::Vec2 roundToHundredths(engine::Vec2 point) {
    return {std::round(point.x * 100) / 100, std::round(point.y * 100) / 100};
}

}  // namespace orvelle
