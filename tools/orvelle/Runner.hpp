#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EventLog.hpp"
#include "Expectations.hpp"
#include "Scenario.hpp"

namespace host {
class Device;
}

namespace orvelle {

struct RunOptions {
    // A packaging fault ends the run (`--strict`); otherwise faults are only recorded.
    bool stopAtFault = false;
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
};

// Plays a scenario's steps on a device, one after the other, feeding the event log after
// each; stops at the first step that fails.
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

    void record(std::string event, std::vector<std::pair<std::string, std::string>> fields);
    const engine::JournalEntry* firstFault() const;

    host::Device& device_;
    EventLog& log_;
    RunOptions options_;
    ExpectWindows windows_;
};

}  // namespace orvelle
