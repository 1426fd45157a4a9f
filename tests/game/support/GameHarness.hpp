#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Journal.hpp"
#include "host/Device.hpp"

namespace engine {
class Settings;
class Sprite;
class Timeline;
}  // namespace engine

namespace gametest {

// A device running the game from the real package in strict mode, on a fresh folder.
host::DeviceDesc gameDevice(engine::Size screen = {1920, 1080},
                            std::filesystem::path package = ORVELLE_PACKAGE_DIR);

// A copy of the package in a temporary folder, with edits, removed with the object.
class PackageCopy {
  public:
    PackageCopy();
    ~PackageCopy();
    PackageCopy(const PackageCopy&) = delete;
    PackageCopy& operator=(const PackageCopy&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Replaces the first occurrence of `from` by `to` in a package file.
    void replace(const std::string& file, std::string_view from, std::string_view to);

  private:
    std::filesystem::path root_;
};

// One game per test, launched; the player's usual ways through it.
class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(host::DeviceDesc desc = gameDevice()) : device(std::move(desc)) {}
    void SetUp() override;
    void TearDown() override;

    // Runs until `sceneClass` is on stage with its fade over; fails the test otherwise.
    void reach(std::string_view sceneClass, double within = 30);
    // Runs until the fade in progress has ended.
    void finishFade();
    void toMainMenu();
    void toHub();
    // From the hub, through the tile of that name.
    void toActivity(std::string_view tile, std::string_view sceneClass);
    // Runs until the main menu's buttons react (its introduction has ended).
    void menuAlive();
    // In an activity built on the frame: offers the camera, takes a photo and runs until it
    // is written and its preview stands at the centre.
    void photoInPreview();

    engine::Settings& settings() const;
    engine::Audio& audio() const;
    engine::Vec2 centreOf(std::string_view path) const;
    // The node at a path of the running scene (Device::node); a missing one fails the test.
    engine::Sprite& sprite(const std::string& path) const;
    engine::Timeline& timelineOf(const std::string& path) const;
    bool visible(const std::string& path) const;
    // The last photo's colour (0xrrggbb) at a point of the layer's space: the photo covers
    // the whole design area. 0 when there is no photo.
    std::uint32_t photoPixel(engine::Vec2 at) const;

    // Marks for "since": the messages sent and the audio events so far.
    std::size_t sentMark() const { return device.host().sent().size(); }
    std::size_t audioMark() const;
    // The audio events since `mark`; fails the test when some were already dropped.
    engine::Recent<engine::AudioEvent>::Range audioSince(std::size_t mark) const;
    std::vector<std::string> sentSince(std::size_t mark) const;
    int countSent(std::string_view name, std::size_t since = 0) const;
    // The idle voice lines ("dress-up/speaking/" and a number) started so far, with their
    // game times.
    std::vector<std::pair<double, std::string>> idleVoiceLines() const;
    // Files of the effects started since `mark`, as the game named them.
    std::vector<std::string> effectsSince(std::size_t mark) const;
    // The settings written since the journal entry `mark`, as "key=value".
    std::vector<std::string> writesSince(std::size_t mark) const;
    std::size_t journalMark() const;
    // The journal entries since `mark`; fails the test when some were already dropped.
    engine::Recent<engine::JournalEntry>::Range journalSince(std::size_t mark) const;
    // The journal entries `event` since `mark`, of the scene `sceneClass` unless it is empty.
    std::vector<engine::JournalEntry> entriesSince(std::size_t mark, std::string_view event,
                                                   std::string_view sceneClass = {}) const;
    // Game time of the first journal entry `event` (with class `sceneClass`) since `mark`.
    double timeOf(std::string_view event, std::string_view sceneClass, std::size_t mark = 0) const;

    // Runs until the stage `name` of a stage script has run since `mark`; its game time, or
    // −1 (and a failure) when it does not come within `within` seconds.
    double waitForStage(std::string_view name, std::size_t mark = 0, double within = 30);

    mutable host::Device device;
};

}  // namespace gametest
