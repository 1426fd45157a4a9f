#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Node;

// An RGBA picture of the screen, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the running scene into an image of the screen's size: sprites as their picture (or
// its manifest colour) in drawing order, with visibility, opacity and transforms.
Image renderScene(Engine& engine);

// Screen captures into the writable folder. The completion arrives on a later frame, on the
// main thread, with success and the file's full path.
class Capture {
  public:
    using Done = std::function<void(bool succeeded, const std::string& path)>;

    explicit Capture(Engine& engine) : engine_(engine) {}

    void captureScreen(const std::string& fileName, Done done);
    // Called by the frame loop: delivers the completions that are due.
    void deliver();
    std::size_t pending() const { return pending_.size(); }

  private:
    struct Pending {
        bool succeeded;
        std::string path;
        Done done;
        std::uint64_t frame;
    };
    Engine& engine_;
    std::vector<Pending> pending_;
};

}  // namespace engine
