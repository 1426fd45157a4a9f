#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

class Engine;
class Node;

// One key frame of a timeline for one descendant (a path of names below the node the
// timeline runs on). Properties it does not set are left alone.
struct KeyFrame {
    int frame = 0;
    std::optional<bool> visible;
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<int> opacity;
};

struct TimelineTrack {
    std::string path;            // "" for the node itself, "a/b" for a descendant
    std::vector<KeyFrame> keys;  // ordered by frame
};

struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;  // inclusive
};

// The parsed content of a layout's timeline; shared by every instance.
struct TimelineData {
    std::string file;
    int length = 0;  // frames
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;

    const TimelineAnimation* animation(std::string_view name) const;
};

// A layout's timeline running on a node, at 60 frames a second. Positions, scales and
// opacities between key frames are interpolated linearly; visibility holds the last key.
// A timeline drives only the subtree of the node it runs on.
class Timeline {
  public:
    static constexpr double kFramesPerSecond = 60;

    Timeline(Engine& engine, std::shared_ptr<const TimelineData> data);
    // Bound to one node; a second timeline comes from Layouts::timeline.
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    const std::string& file() const { return data_->file; }
    const TimelineData& data() const { return *data_; }

    // Plays a named animation from its first frame, once or looping. An unknown name is a
    // packaging fault and changes nothing.
    void play(std::string_view animation, bool loop);
    // Shows `frame` and stays there.
    void holdAt(int frame);
    // Shows `frame` and plays on from it to the end of the timeline, once.
    void playFrom(int frame);
    void pause() { playing_ = false; }

    bool playing() const { return playing_; }
    bool looping() const { return loop_; }
    // The frame shown, rounded down.
    int currentFrame() const;
    // The animation last started by play(), "" when none.
    const std::string& currentAnimation() const { return current_; }

    // Binds the timeline to the node it runs on (Node::runTimeline does it); key-frame paths
    // are looked up below that node, and a missing one is a packaging fault.
    void attach(Node& node);
    // Moves on by `dt` seconds; called by the frame loop while playing.
    void advance(double dt);

  private:
    void apply(double frame);
    // Looks the tracks' nodes up again when a tree has changed since the last look.
    void findTargets();
    void start(double frame, int last, bool loop);

    Engine& engine_;
    std::shared_ptr<const TimelineData> data_;
    Node* node_ = nullptr;
    // Which properties each track's keys set (bits: visible, position, scale, opacity).
    std::vector<std::uint8_t> properties_;
    // Each track's node as last looked up, good while the trees keep the generation below.
    std::vector<Node*> targets_;
    std::uint64_t targetsGeneration_ = 0;
    bool targetsFound_ = false;
    std::string current_;
    double frame_ = 0;
    int first_ = 0;
    int last_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    // Whether play, holdAt or playFrom chose a frame yet (attach shows it then).
    bool positioned_ = false;
};

}  // namespace engine
