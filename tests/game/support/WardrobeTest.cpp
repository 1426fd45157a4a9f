/*
 * Enters a wardrobe scene by way of the hub, turns its pages and picks items by thumbnail name,
 * and reads back what was heard, photographed or animated. Categories and pages count from 0 and
 * items from 1, in the names built here as in the page arithmetic. The voice checks look through
 * the recorded audio events and tell the start line from the idle lines in the same folder by its
 * file name.
 */
#include "game/support/WardrobeTest.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/assets/Textures.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

namespace {
constexpr int kPages = 3;
constexpr int kItems = 12;
constexpr int kPerPage = 4;
constexpr std::string_view kVoiceFolder = "dress-up/speaking/";
constexpr std::string_view kStartLine = "dress-up/speaking/start.mp3";
}  // namespace

void WardrobeTest::SetUp() {
    GameTest::SetUp();
    toHub();
    toActivity(scene_.tile, scene_.sceneClass);
}

void WardrobeTest::buttonsAlive() {
    device.advance(1.6);
}

void WardrobeTest::openCategory(int category) {
    device.tap("btn" + std::to_string(category));
}

void WardrobeTest::showItem(int category, int item) {
    openCategory(category);
    // Stops as soon as the thumbnail shows, and after three taps at the latest.
    for (int turn = 0; turn < kPages && !visible(thumbnail(category, item)); ++turn) {
        device.tap("up");
    }
    ASSERT_TRUE(visible(thumbnail(category, item))) << thumbnail(category, item);
}

void WardrobeTest::choose(int category, int item) {
    showItem(category, item);
    device.tap(thumbnail(category, item));
}

std::vector<std::string> WardrobeTest::shownThumbnails() const {
    std::vector<std::string> shown;
    for (int category = 0; category < static_cast<int>(scene_.categories.size()); ++category) {
        for (int item = 1; item <= kItems; ++item) {
            if (visible(thumbnail(category, item))) {
                shown.push_back(thumbnail(category, item));
            }
        }
    }
    return shown;
}

std::vector<std::string> WardrobeTest::page(int category, int number) const {
    std::vector<std::string> names;
    // Page 2 gives items 9 to 12, the last of the twelve.
    for (int item = kPerPage * number + 1; item <= kPerPage * number + kPerPage; ++item) {
        names.push_back(thumbnail(category, item));
    }
    return names;
}

std::string WardrobeTest::thumbnail(int category, int item) const {
    return std::string(scene_.categories[category]) + "Thumb" + std::to_string(item);
}

WardrobeTest::VoiceLines WardrobeTest::idleLines() const {
    VoiceLines lines;
    for (const engine::AudioEvent& event : audio().events()) {
        if (event.kind == engine::AudioEvent::Kind::EffectStarted &&
            event.file.starts_with(kVoiceFolder) && event.file != kStartLine) {
            // Times keep repeats of a line, the set of files does not.
            lines.times.push_back(event.time);
            lines.files.insert(event.file);
        }
    }
    return lines;
}

double WardrobeTest::startLinePlayed() const {
    const auto& events = audio().events();
    const auto started = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.kind == engine::AudioEvent::Kind::EffectStarted && event.file == kStartLine;
    });
    // The search goes on from the start of the line, so earlier stops do not count. If the line
    // never started, it begins at the end and finds nothing.
    const auto stopped = std::find_if(started, events.end(), [](const auto& event) {
        return event.kind == engine::AudioEvent::Kind::EffectsStopped;
    });
    // The end is tested before stopped is read. The first stop after the start must list the line
    // among the effects it cut; otherwise the result is -1. Started at 2.0 and cut at 3.5 gives
    // 1.5.
    if (stopped == events.end() ||
        std::find(stopped->cut.begin(), stopped->cut.end(), kStartLine) == stopped->cut.end()) {
        return -1;
    }
    return stopped->time - started->time;
}

void WardrobeTest::finishPhoto() {
    // Allows one second for the pending captures to drain, so call it before reading the photo.
    ASSERT_TRUE(device.advanceUntil([&] { return device.engine().capture().pending() == 0; }, 1));
}

std::string WardrobeTest::playing(const std::string& path) const {
    const engine::Timeline& timeline = timelineOf(path);
    if (!timeline.playing()) {
        // A timeline at rest reports its frame, as in "held at 12"; a running one reports its
        // animation and whether it loops.
        return "held at " + std::to_string(timeline.currentFrame());
    }
    return timeline.currentAnimation() + (timeline.looping() ? " looped" : " once");
}

}  // namespace gametest
