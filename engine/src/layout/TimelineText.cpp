// The timeline part of a layout file: its length, named animations and key frames.
#include <algorithm>

#include "assets/TextValues.hpp"
#include "engine/scene/NodePath.hpp"
#include "layout/LayoutText.hpp"

namespace engine::layout {

namespace {

using text::quoted;

// "." is the node the timeline runs on; other paths are names joined by '/'.
std::optional<std::string> parseTrackPath(std::string_view path) {
    if (path == ".") {
        return std::string();
    }
    const bool malformed = path.empty() || !isNodePath(path);
    return malformed ? std::nullopt : std::optional<std::string>(path);
}

std::optional<std::string> readKeyProperty(std::string_view word, KeyFrame& key) {
    // Without '=' the whole word is the name and the value stays empty, so "visible" alone reaches
    // the last check and fails as a bad value.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1);
    bool understood = false;
    if (name == "visible") {
        key.visible = text::parseFlag(value);
        understood = key.visible.has_value();
    } else if (name == "pos") {
        key.position = text::parsePair(value);
        understood = key.position.has_value();
    } else if (name == "scale") {
        key.scale = text::parsePair(value, true);
        understood = key.scale.has_value();
    } else if (name == "opacity") {
        key.opacity = text::parseInteger(value);
        // A value of 300 is already stored in key.opacity when this turns it down; readKey then
        // drops the whole key, so it never reaches a track.
        understood = key.opacity && *key.opacity >= 0 && *key.opacity <= 255;
    } else {
        return "bad key property " + quoted(word) + " (expected visible, pos, scale, opacity)";
    }
    if (equals == std::string_view::npos || !understood) {
        return "bad value in " + quoted(word);
    }
    return std::nullopt;
}

// Merges the properties `later` sets into `key`.
void merge(KeyFrame& key, const KeyFrame& later) {
    // A later line wins per property: "pos=1,2 opacity=10" followed by "pos=3,4" for the same
    // frame keeps opacity 10 and takes the new position.
    key.visible = later.visible ? later.visible : key.visible;
    key.position = later.position ? later.position : key.position;
    key.scale = later.scale ? later.scale : key.scale;
    key.opacity = later.opacity ? later.opacity : key.opacity;
}

}  // namespace

std::optional<std::string> TimelineReader::read(const std::vector<std::string_view>& words) {
    if (words.front() == "timeline") {
        return readHeader(words);
    }
    // Frames are checked against the length, which is known only once the header is read.
    if (!started_) {
        return quoted(words.front()) + " before the \"timeline\" line";
    }
    return words.front() == "animation" ? readAnimation(words) : readKey(words);
}

std::optional<std::string> TimelineReader::readHeader(const std::vector<std::string_view>& words) {
    if (started_) {
        return std::string("a second \"timeline\" line");
    }
    // The 7 skips "length=", so "length=120" parses "120"; a third word makes the line invalid.
    auto length = words.size() == 2 && words[1].starts_with("length=")
                      ? text::parseInteger(words[1].substr(7))
                      : std::nullopt;
    // Zero is accepted, but checkFrame then refuses every frame.
    if (!length || *length < 0) {
        return std::string("expected timeline length=FRAMES");
    }
    data_.length = *length;
    started_ = true;
    return std::nullopt;
}

std::optional<std::string> TimelineReader::readAnimation(
    const std::vector<std::string_view>& words) {
    if (words.size() != 4) {
        return std::string("expected animation NAME FIRST LAST");
    }
    auto first = text::parseInteger(words[2]);
    auto last = text::parseInteger(words[3]);
    // FIRST may equal LAST, giving an animation of one frame. Both ends are inclusive.
    if (!first || !last || *first > *last) {
        return "bad frame range " + std::string(words[2]) + " " + std::string(words[3]);
    }
    for (int frame : {*first, *last}) {
        if (auto error = checkFrame(frame)) {
            return error;
        }
    }
    // animation() returns the first match, so a second one of the same name could not be played.
    if (data_.animation(words[1])) {
        return "animation " + quoted(words[1]) + " given twice";
    }
    data_.animations.push_back({std::string(words[1]), *first, *last});
    return std::nullopt;
}

std::optional<std::string> TimelineReader::readKey(const std::vector<std::string_view>& words) {
    if (words.size() < 4) {
        return std::string("expected key PATH FRAME PROPERTY=VALUE...");
    }
    auto path = parseTrackPath(words[1]);
    auto frame = text::parseInteger(words[2]);
    if (!path) {
        return "bad node path " + quoted(words[1]);
    }
    if (!frame) {
        return "bad frame " + quoted(words[2]);
    }
    if (auto error = checkFrame(*frame)) {
        return error;
    }
    // Filled completely before the tracks are touched, so a line with a bad property adds no track
    // and no key.
    KeyFrame key;
    key.frame = *frame;
    for (std::size_t i = 3; i < words.size(); ++i) {
        if (auto error = readKeyProperty(words[i], key)) {
            return error;
        }
    }
    auto track = std::find_if(data_.tracks.begin(), data_.tracks.end(),
                              [&path](const TimelineTrack& t) { return t.path == *path; });
    if (track == data_.tracks.end()) {
        // Appending keeps tracks in order of first appearance; insert also returns an iterator to
        // the new track, as the old one is invalid if the vector grows.
        track = data_.tracks.insert(data_.tracks.end(), TimelineTrack{*path, {}});
    }
    // Key lines may come in any frame order. With keys at 0 and 20, frame 10 lands before 20; an
    // equal frame is merged, so frames stay sorted and unique. sample() stops at the first key
    // past its frame and depends on that order.
    auto at = std::lower_bound(track->keys.begin(), track->keys.end(), key.frame,
                               [](const KeyFrame& k, int f) { return k.frame < f; });
    if (at != track->keys.end() && at->frame == key.frame) {
        merge(*at, key);
    } else {
        track->keys.insert(at, key);
    }
    return std::nullopt;
}

std::optional<std::string> TimelineReader::checkFrame(int frame) const {
    // Length 60 allows frames 0 to 59.
    if (frame < 0 || frame >= data_.length) {
        return "frame " + std::to_string(frame) + " is outside the timeline (frames 0 to " +
               std::to_string(data_.length - 1) + ")";
    }
    return std::nullopt;
}

TimelineData TimelineReader::finish() && {
    // Gives up the collected data, so the reader is done afterwards. A layout without timeline
    // lines yields default data.
    return std::move(data_);
}

}  // namespace engine::layout
