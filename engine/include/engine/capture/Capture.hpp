#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

// The running scene drawn a band of rows at a time, for a picture of the screen that never
// needs to be in memory whole: sprites as their picture (or its manifest colour) and particles
// in drawing order, with visibility, opacity and transforms, over black. The sprites are those
// of the moment it is planned; it must not be drawn once their pictures are gone or the scene
// changed, until planned again. One kept from frame to frame keeps its lists' memory.
class SceneRows {
  public:
    // Plans nothing yet: draw() gives black until plan().
    SceneRows();
    // Plans the running scene of `engine` at once.
    explicit SceneRows(Engine& engine);
    ~SceneRows();
    SceneRows(const SceneRows&) = delete;
    SceneRows& operator=(const SceneRows&) = delete;

    // Lists the running scene as it is now, in place of the last plan and in its memory: once
    // the scene is as full as it gets, planning a frame allocates nothing.
    void plan(Engine& engine);
    int width() const { return width_; }
    int height() const { return height_; }
    // Draws rows [firstRow, firstRow + count) into `rgba`, count · width · 4 bytes, top row
    // first. Every pixel is opaque.
    void draw(int firstRow, int count, std::uint8_t* rgba) const;

  private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
    int width_ = 0;
    int height_ = 0;
};

// Draws the running scene into an image of the screen's size, as SceneRows draws it.
Image renderScene(Engine& engine);
// The same into `image` with `rows` planned afresh, both kept by the caller from frame to
// frame: their memory is reused, so a frame of the same size allocates nothing.
void renderScene(Engine& engine, SceneRows& rows, Image& image);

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
