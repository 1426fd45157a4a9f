#include "engine/layout/Timeline.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

namespace {

constexpr unsigned kVisible = 1;
constexpr unsigned kPosition = 2;
constexpr unsigned kScale = 4;
constexpr unsigned kOpacity = 8;

// Accumulated frame counts land a hair off whole frames; this much off still counts as on.
constexpr double kTolerance = 1e-7;

double snapped(double frame) {
    const double whole = std::round(frame);
    return std::abs(frame - whole) < kTolerance ? whole : frame;
}

Vec2 mix(Vec2 from, Vec2 to, double t) {
    return from + (to - from) * t;
}

int mix(int from, int to, double t) {
    return static_cast<int>(std::lround(from + (to - from) * t));
}

// One property at `frame`: interpolated between the keys around it that set it (visibility
// holds instead), held after the last such key, and nothing before the first.
template <class T>
std::optional<T> sample(const std::vector<KeyFrame>& keys, double frame,
                        std::optional<T> KeyFrame::*property) {
    const KeyFrame* before = nullptr;
    const KeyFrame* after = nullptr;
    for (const KeyFrame& key : keys) {
        if (!(key.*property)) {
            continue;
        }
        if (key.frame > frame) {
            after = &key;
            break;
        }
        before = &key;
    }
    if (!before) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, bool>) {
        return *(before->*property);
    } else {
        if (!after) {
            return *(before->*property);
        }
        const double t = (frame - before->frame) / (after->frame - before->frame);
        return mix(*(before->*property), *(after->*property), t);
    }
}

}  // namespace

const TimelineAnimation* TimelineData::animation(std::string_view name) const {
    for (const TimelineAnimation& candidate : animations) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

Timeline::Timeline(Engine& engine, std::shared_ptr<const TimelineData> data)
    : engine_(engine), data_(std::move(data)) {
    // Most tracks key one property: sampling only those keeps a frame of a long timeline
    // cheap.
    properties_.reserve(data_->tracks.size());
    for (const TimelineTrack& track : data_->tracks) {
        unsigned set = 0;
        for (const KeyFrame& key : track.keys) {
            set |= (key.visible ? kVisible : 0u) | (key.position ? kPosition : 0u) |
                   (key.scale ? kScale : 0u) | (key.opacity ? kOpacity : 0u);
        }
        properties_.push_back(static_cast<std::uint8_t>(set));
    }
}

void Timeline::play(std::string_view animation, bool loop) {
    const TimelineAnimation* found = data_->animation(animation);
    if (!found) {
        engine_.reportFault("animation", std::string(animation), data_->file);
        return;
    }
    current_ = found->name;
    first_ = found->start;
    start(found->start, found->end, loop);
}

void Timeline::holdAt(int frame) {
    first_ = frame;
    start(frame, frame, false);
    playing_ = false;
}

void Timeline::playFrom(int frame) {
    first_ = frame;
    start(frame, std::max(frame, data_->length - 1), false);
}

void Timeline::start(double frame, int last, bool loop) {
    frame_ = frame;
    last_ = last;
    loop_ = loop;
    playing_ = true;
    positioned_ = true;
    apply(frame_);
}

int Timeline::currentFrame() const {
    return static_cast<int>(std::floor(frame_ + kTolerance));
}

void Timeline::attach(Node& node) {
    node_ = &node;
    targetsFound_ = false;
    for (const TimelineTrack& track : data_->tracks) {
        if (!node.findPath(track.path)) {
            engine_.reportFault("node", track.path,
                                "timeline " + data_->file + " run on \"" + node.name() + "\"");
        }
    }
    if (positioned_) {
        apply(frame_);
    }
}

// Frames first..last each last one frame, so the range spans last - first + 1 frames: a
// loop of frames 0..59 repeats every 60 frames (exactly one second), and a single play of
// them ends one second after it began, showing frame 59.
void Timeline::advance(double dt) {
    if (!playing_) {
        return;
    }
    frame_ += dt * kFramesPerSecond;
    const double end = last_ + 1;
    if (frame_ >= end - kTolerance) {
        if (loop_) {
            const double span = end - first_;
            frame_ = first_ + std::fmod(frame_ - first_, span);
            frame_ = frame_ >= end - kTolerance ? first_ : frame_;
        } else {
            frame_ = last_;
            playing_ = false;
        }
    }
    apply(std::min(frame_, static_cast<double>(last_)));
}

// A node the game removed, replaced or renamed is never touched through a stale pointer:
// any such change moves the engine's tree generation on, and the tracks are looked up again.
// Walking every track each frame cost about half of a dance scene's frame (60 tracks up to
// five names deep, wedding_bench).
void Timeline::findTargets() {
    const std::uint64_t generation = engine_.treeGeneration();
    if (targetsFound_ && targetsGeneration_ == generation) {
        return;
    }
    targets_.clear();
    for (const TimelineTrack& track : data_->tracks) {
        targets_.push_back(node_->findPath(track.path));
    }
    targetsGeneration_ = generation;
    targetsFound_ = true;
}

void Timeline::apply(double frame) {
    if (!node_) {
        return;
    }
    frame = snapped(frame);
    findTargets();
    for (std::size_t i = 0; i < data_->tracks.size(); ++i) {
        const TimelineTrack& track = data_->tracks[i];
        Node* target = targets_[i];
        if (!target) {
            continue;
        }
        const unsigned set = properties_[i];
        if (auto visible =
                (set & kVisible) ? sample(track.keys, frame, &KeyFrame::visible) : std::nullopt) {
            target->setVisible(*visible);
        }
        if (auto position =
                (set & kPosition) ? sample(track.keys, frame, &KeyFrame::position) : std::nullopt) {
            target->setPosition(*position);
        }
        if (auto scale =
                (set & kScale) ? sample(track.keys, frame, &KeyFrame::scale) : std::nullopt) {
            target->setScale(scale->x, scale->y);
        }
        if (auto opacity =
                (set & kOpacity) ? sample(track.keys, frame, &KeyFrame::opacity) : std::nullopt) {
            target->setOpacity(*opacity);
        }
    }
}

}  // namespace engine
