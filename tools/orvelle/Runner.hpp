#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EventLog.hpp"
#include "Expectations.hpp"
#include "Gestures.hpp"
#include "Scenario.hpp"

namespace host {
class Device;
}

namespace orvelle {

struct RunOptions {
    // A packaging fault ends the run (`--strict`); otherwise faults are only recorded.
    bool stopAtFault = false;
    // `expect screenshot` writes the screen as the stored picture instead of comparing.
    bool updatePictures = false;
};

enum class RunStatus {
    Passed,
    Failed,          // an expectation did not hold, or a step could not be played
    PackagingFault,  // under `stopAtFault`
};

struct RunResult {
    RunStatus status = RunStatus::Passed;
    // For a failure: "file:line: step: what was seen instead".
    std::string message{};
    int line = 0;  // the step that failed
};

// Events the runner adds: a copy of a photo kept under its own name (field "path"), and a
// screenshot written by the `screenshot` step ("path", "ok"), and a node tree ("path", "tree").
inline constexpr std::string_view kPhotoKeptEvent = "photo kept";
inline constexpr std::string_view kScreenshotEvent = "screenshot written";
inline constexpr std::string_view kNodesEvent = "nodes";

// Plays a scenario's steps on a device, one after the other, feeding the event log after
// each; stops at the first step that fails. Every photo the game writes is also copied to
// "photo-NN-SCENE.png" beside it, since the game writes each one to the same file.
class Runner {
  public:
    Runner(host::Device& device, EventLog& log, RunOptions options);

    RunResult run(const Scenario& scenario);

  private:
    std::optional<std::string> perform(const Step& step);
    std::optional<std::string> perform(const step::Launch&);
    std::optional<std::string> perform(const step::Wait& wait);
    std::optional<std::string> perform(const step::UntilScene& until);
    std::optional<std::string> perform(const step::Up&);
    std::optional<std::string> perform(const step::Cancel&);
    std::optional<std::string> perform(const step::HostMessage& message);
    std::optional<std::string> perform(const step::HostRaw& raw);
    std::optional<std::string> perform(const step::Answer& answer);
    std::optional<std::string> perform(const step::Back&);
    std::optional<std::string> perform(const step::Background&);
    std::optional<std::string> perform(const step::Foreground&);
    std::optional<std::string> perform(const step::Nodes& nodes);
    std::optional<std::string> perform(const step::Screenshot& screenshot);
    std::optional<std::string> perform(const step::Setting& setting);
    std::optional<std::string> perform(const step::ClearSettings&);
    std::optional<std::string> perform(const step::ExpectScreenshot& expect);
    void recordKeptPhotos();

    void record(std::string event, std::vector<std::pair<std::string, std::string>> fields);
    const engine::JournalEntry* firstFault() const;

    host::Device& device_;
    EventLog& log_;
    RunOptions options_;
    ExpectWindows windows_;
    std::filesystem::path scenarioFolder_;  // where stored pictures are found
    Finger finger_;
    using EventFields = std::vector<std::pair<std::string, std::string>>;
    // Copies each photo the game writes to a name of its own.
    struct PhotoKeeper {
        int count = 0;
        std::vector<EventFields> unrecorded;
        void take(const engine::JournalEntry& entry);
    };
    std::shared_ptr<PhotoKeeper> keeper_;
};

}  // namespace orvelle
