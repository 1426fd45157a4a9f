/*
 * Drives a launched game through its scenes and reads back what it did, for the fixtures built on
 * it. The navigation helpers advance the device until a condition holds and build on one another,
 * from the main menu to the hub and on to an activity. The read-back helpers take a mark from
 * before the action under test and filter the messages, audio events or journal entries that came
 * after it. Lookups that return a reference throw when they find nothing, while the others record
 * a failure and return a fallback.
 */
#include "game/support/GameHarness.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/StartHook.hpp"
#include "engine/assets/Png.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/core/Journal.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/ActivityFrame.hpp"

namespace gametest {

namespace fs = std::filesystem;

host::DeviceDesc gameDevice(engine::Size screen, fs::path package) {
    return {.startHook = &createGameApplication,
            .package = std::move(package),
            .writableFolder = {},
            .screen = screen,
            .strict = true};
}

PackageCopy::PackageCopy() {
    std::string pattern = (fs::temp_directory_path() / "orvelle-package-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the pattern is the folder's path
    // only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
    root_ = pattern;
    fs::copy(ORVELLE_PACKAGE_DIR, root_, fs::copy_options::recursive);
}

PackageCopy::~PackageCopy() {
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void PackageCopy::replace(const std::string& file, std::string_view from, std::string_view to) {
    std::ifstream in(root_ / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    // A fatal assertion returns from this function alone: the file stays as it was and the calling
    // test runs on with a failure recorded.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    content.replace(at, from.size(), to);
    // Opening the file for writing empties it, which is harmless because the whole text is already
    // in memory.
    std::ofstream(root_ / file) << content;
}

// A fixture that needs the host to answer differently from the first frame must arrange that
// before it calls this.
void GameTest::SetUp() {
    device.launch();
}

// A packaging fault fails the test even when all its own expectations held.
void GameTest::TearDown() {
    for (const engine::Fault& fault : device.engine().faults().all()) {
        ADD_FAILURE() << "packaging fault: " << fault.describe();
    }
}

void GameTest::reach(std::string_view sceneClass, double within) {
    const bool reached = device.advanceUntil(
        [&] {
            // The class alone is not enough, since the scene may be on stage while its transition
            // still runs.
            return device.sceneClass() == sceneClass && !device.engine().director().inTransition();
        },
        within);
    ASSERT_TRUE(reached) << "never reached " << sceneClass << "; on stage: " << device.sceneClass();
}

void GameTest::finishFade() {
    ASSERT_TRUE(device.advanceUntil([&] { return !device.engine().director().inTransition(); }, 2));
}

void GameTest::toMainMenu() {
    reach("MainMenu");
}

void GameTest::menuAlive() {
    // This is a fixed wait with no condition behind it, so it counts from the moment of the call
    // and has to keep up with the length of the menu's introduction.
    device.advance(3.8);
}

void GameTest::photoInPreview() {
    // The cast to a reference throws std::bad_cast when the running layer is not built on
    // ActivityFrame, so a call from another scene cannot pass unnoticed.
    dynamic_cast<ActivityFrame&>(*device.layer()).offerCamera();
    device.tap("cameraButton");
    ASSERT_TRUE(device.advanceUntil([&] { return device.engine().capture().pending() == 0; }, 1));
    ASSERT_EQ(device.node("photoPreview")->position(), (engine::Vec2{480, 320}));
}

void GameTest::toHub() {
    toMainMenu();
    // A tap that reports false is accepted if the hub is on stage by then.
    ASSERT_TRUE(device.tap("playBtn") || device.sceneClass() == "GamePlaySceneSelection");
    reach("GamePlaySceneSelection");
}

void GameTest::toActivity(std::string_view tile, std::string_view sceneClass) {
    // The tap's result is not checked here; a tile that did not respond shows up as reach running
    // out of time.
    device.tap(tile);
    reach(sceneClass);
}

engine::Settings& GameTest::settings() const {
    return device.engine().settings();
}

engine::Audio& GameTest::audio() const {
    return device.engine().audio();
}

engine::Vec2 GameTest::centreOf(std::string_view path) const {
    const auto point = device.locate(path);
    EXPECT_TRUE(point) << "no node " << path;
    // The fallback lies far outside the 960 by 640 design area, and the failure is already
    // recorded.
    return point.value_or(engine::Vec2{-1000, -1000});
}

std::size_t GameTest::audioMark() const {
    return audio().events().mark();
}

engine::Recent<engine::AudioEvent>::Range GameTest::audioSince(std::size_t mark) const {
    const auto& events = audio().events();
    EXPECT_TRUE(events.keptSince(mark)) << "audio events since the mark were dropped";
    return events.since(mark);
}

std::vector<std::string> GameTest::sentSince(std::size_t mark) const {
    std::vector<std::string> names;
    const auto& sent = device.host().sent();
    // The mark is simply the number of messages sent earlier, so a mark of 3 starts at the fourth
    // message, and a mark equal to the size yields nothing.
    for (std::size_t i = mark; i < sent.size(); ++i) {
        names.push_back(sent[i].name);
    }
    return names;
}

int GameTest::countSent(std::string_view name, std::size_t since) const {
    int count = 0;
    for (const std::string& sent : sentSince(since)) {
        count += sent == name ? 1 : 0;
    }
    return count;
}

std::vector<std::pair<double, std::string>> GameTest::idleVoiceLines() const {
    std::vector<std::pair<double, std::string>> lines;
    for (const engine::AudioEvent& event : audio().events()) {
        // Any effect from the folder counts except the start line, which is not an idle one.
        if (event.kind == engine::AudioEvent::Kind::EffectStarted &&
            event.file.starts_with("dress-up/speaking/") &&
            event.file != "dress-up/speaking/start.mp3") {
            lines.emplace_back(event.time, event.file);
        }
    }
    return lines;
}

std::vector<std::string> GameTest::effectsSince(std::size_t mark) const {
    std::vector<std::string> files;
    for (const engine::AudioEvent& event : audioSince(mark)) {
        if (event.kind == engine::AudioEvent::Kind::EffectStarted) {
            files.push_back(event.file);
        }
    }
    return files;
}

std::size_t GameTest::journalMark() const {
    return device.engine().journal().entries().mark();
}

engine::Recent<engine::JournalEntry>::Range GameTest::journalSince(std::size_t mark) const {
    const auto& entries = device.engine().journal().entries();
    EXPECT_TRUE(entries.keptSince(mark)) << "journal entries since the mark were dropped";
    return entries.since(mark);
}

std::vector<std::string> GameTest::writesSince(std::size_t mark) const {
    std::vector<std::string> writes;
    for (const engine::JournalEntry& entry : journalSince(mark)) {
        if (entry.event == "setting written") {
            writes.push_back(*entry.field("key") + "=" + *entry.field("value"));
        }
    }
    return writes;
}

// Returns copies, so the result stays valid while the game runs on and the journal drops old
// entries.
std::vector<engine::JournalEntry> GameTest::entriesSince(std::size_t mark, std::string_view event,
                                                         std::string_view sceneClass) const {
    std::vector<engine::JournalEntry> found;
    for (const engine::JournalEntry& entry : journalSince(mark)) {
        if (entry.event == event && (sceneClass.empty() || entry.scene == sceneClass)) {
            found.push_back(entry);
        }
    }
    return found;
}

// Unlike in entriesSince, an empty scene class is no wildcard here: it matches only entries whose
// scene is empty.
double GameTest::timeOf(std::string_view event, std::string_view sceneClass,
                        std::size_t mark) const {
    for (const engine::JournalEntry& entry : journalSince(mark)) {
        if (entry.event == event && entry.scene == sceneClass) {
            return entry.time;
        }
    }
    ADD_FAILURE() << "no \"" << event << "\" of " << sceneClass;
    return -1;
}

engine::Sprite& GameTest::sprite(const std::string& path) const {
    // The cast gives null both for a missing node and for one that is no sprite, so one check
    // covers the two.
    auto* found = dynamic_cast<engine::Sprite*>(device.node(path));
    if (!found) {
        ADD_FAILURE() << "no sprite " << path;
        // A reference has no null to return, so throwing ends the test body here; the failure
        // recorded just before names the path.
        throw std::runtime_error("no sprite " + path);
    }
    return *found;
}

engine::Timeline& GameTest::timelineOf(const std::string& path) const {
    engine::Node* node = device.node(path);
    if (!node || !node->timeline()) {
        ADD_FAILURE() << "no timeline on " << path;
        throw std::runtime_error("no timeline on " + path);
    }
    return *node->timeline();
}

bool GameTest::visible(const std::string& path) const {
    const engine::Node* node = device.node(path);
    EXPECT_NE(node, nullptr) << "no node " << path;
    // The expectation above does not stop the function, so the null check is still needed; a
    // missing node reads as not visible.
    return node && node->visible();
}

std::uint32_t GameTest::photoPixel(engine::Vec2 at) const {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const auto file = device.writableFolder() / "GalleryImageName.png";
    EXPECT_TRUE(engine::readPng(file.string(), width, height, rgba));
    // The design area is scaled to the photo's size and y is flipped, as image rows count from the
    // top. In a 1920 by 1080 photo the point (480, 320) becomes column 960, row 540.
    const int x = static_cast<int>(at.x / 960 * width);
    const int y = static_cast<int>((640 - at.y) / 640 * height);
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    // The bound covers an empty buffer and points below the last row: y = 0 maps to row `height`,
    // one past the end, and so reads as 0.
    return i + 3 < rgba.size() ? rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2] : 0;
}

double GameTest::waitForStage(std::string_view name, std::size_t mark, double within) {
    double at = -1;
    // Read as the journal goes, so that a long wait loses nothing to its bound.
    const auto ran = [&] {
        const auto& entries = device.engine().journal().entries();
        for (const engine::JournalEntry& entry : entries.since(mark)) {
            const std::string* stage = entry.field("name");
            // Entries of other events may have no "name" field, hence the null check before the
            // comparison.
            if (entry.event == "stage" && stage && *stage == name) {
                at = entry.time;
                return true;
            }
        }
        // Reached only when nothing matched, this moves the local mark on so that the next call of
        // the predicate scans just the newer entries.
        mark = entries.mark();
        return false;
    };
    EXPECT_TRUE(device.advanceUntil(ran, within)) << "no stage \"" << name << "\"";
    return at;
}

}  // namespace gametest
