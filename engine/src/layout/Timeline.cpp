#include "engine/layout/Timeline.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

namespace {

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
    : engine_(engine), data_(std::move(data)) {}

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

void Timeline::apply(double frame) {
    if (!node_) {
        return;
    }
    frame = snapped(frame);
    // Each track's node is looked up afresh, so one the game removed or replaced is never
    // touched through a stale pointer. The walks cost under two microseconds a frame for 23
    // tracks three names deep (layout_bench): too little to warrant a cache kept in step with
    // removals.
    for (const TimelineTrack& track : data_->tracks) {
        Node* target = node_->findPath(track.path);
        if (!target) {
            continue;
        }
        if (auto visible = sample(track.keys, frame, &KeyFrame::visible)) {
            target->setVisible(*visible);
        }
        if (auto position = sample(track.keys, frame, &KeyFrame::position)) {
            target->setPosition(*position);
        }
        if (auto scale = sample(track.keys, frame, &KeyFrame::scale)) {
            target->setScale(scale->x, scale->y);
        }
        if (auto opacity = sample(track.keys, frame, &KeyFrame::opacity)) {
            target->setOpacity(*opacity);
        }
    }
}

}  // namespace engine
