#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/Geometry.hpp"

namespace orvelle {

// Writes what a person does in the window as a scenario: each step after a wait of the frames
// that passed since the one before, so that `orvelle play` replays it frame for frame.
class Recorder {
  public:
    explicit Recorder(std::string header) : text_(std::move(header)) {}

    // From now on every line is also written to `sink` and flushed as it is made, so that a
    // window that dies leaves a recording that replays up to its last step.
    void writeTo(std::ostream& sink);
    // Writes the wait to the last frame and `expect scene` to the sink.
    void close(std::string_view scene);

    void framePassed() { ++frames_; }
    // A step line ("down 480.25,320", "back"), after the wait that leads up to it.
    void step(std::string_view line);
    // A comment for the reader of the recording.
    void note(std::string_view line);
    // The recording so far, ending with the wait to the last frame and `expect scene`.
    std::string finished(std::string_view scene) const;

  private:
    std::string pendingWait() const;
    std::string tail(std::string_view scene) const;
    void append(std::string_view text);

    std::string text_;
    std::ostream* sink_ = nullptr;
    long long frames_ = 0;
};

// The point to the nearest hundredth, the precision a recording keeps.
engine::Vec2 roundToHundredths(engine::Vec2 point);

}  // namespace orvelle
