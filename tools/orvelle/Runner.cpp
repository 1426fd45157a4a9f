#include "Runner.hpp"

#include "Gestures.hpp"
#include "Tokens.hpp"
#include "engine/core/Engine.hpp"
#include "host/Device.hpp"

namespace orvelle {

Runner::Runner(host::Device& device, EventLog& log, RunOptions options)
    : device_(device), log_(log), options_(options) {}

RunResult Runner::run(const Scenario& scenario) {
    for (const Step& step : scenario.steps) {
        record(std::string(kStepEvent),
               {{"line", std::to_string(step.line)}, {"text", step.source}});
        std::optional<std::string> failure = perform(step);
        std::string where = scenario.file + ":" + std::to_string(step.line) + ": " + step.source;
        if (failure) {
            record(std::string(kFailureEvent),
                   {{"line", std::to_string(step.line)}, {"what", *failure}});
            return {RunStatus::Failed, where + ": " + *failure};
        }
        if (const engine::JournalEntry* fault = options_.stopAtFault ? firstFault() : nullptr) {
            return {RunStatus::PackagingFault,
                    where + ": packaging fault: " + fieldOf(*fault, "what")};
        }
    }
    return {};
}

std::optional<std::string> Runner::perform(const Step& step) {
    return std::visit(
        [this](const auto& action) -> std::optional<std::string> {
            if constexpr (requires { check(std::declval<ExpectContext>(), action); }) {
                return check(ExpectContext{device_, log_, windows_}, action);
            } else if constexpr (requires { play(device_, action); }) {
                return play(device_, action);
            } else {
                return perform(action);
            }
        },
        step.action);
}

std::optional<std::string> Runner::perform(const step::Launch&) {
    log_.follow(nullptr);
    device_.launch();
    log_.follow(&device_.engine().journal());
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Wait& wait) {
    device_.advance(wait.seconds);
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::UntilScene& until) {
    if (device_.advanceUntil([&] { return device_.sceneClass() == until.scene; }, until.within)) {
        return std::nullopt;
    }
    return "still in " + device_.sceneClass() + " after " + formatNumber(until.within) + " s";
}

std::optional<std::string> Runner::perform(const step::Up&) {
    device_.touchUp();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Cancel&) {
    device_.touchCancel();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::HostMessage& message) {
    device_.host().send(message.name, message.params);
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::HostRaw& raw) {
    device_.host().sendRaw(raw.text);
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Answer& answer) {
    if (answer.after) {
        device_.host().answerAfter(answer.message, *answer.after);
    } else {
        device_.host().answerOff(answer.message);
    }
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Back&) {
    device_.backKey();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Background&) {
    device_.background();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Foreground&) {
    device_.foreground();
    return std::nullopt;
}

void Runner::record(std::string event, std::vector<std::pair<std::string, std::string>> fields) {
    bool live = device_.launched();
    log_.add({.time = live ? device_.engine().time() : 0,
              .scene = live ? device_.sceneClass() : std::string(),
              .event = std::move(event),
              .fields = std::move(fields)});
}

const engine::JournalEntry* Runner::firstFault() const {
    auto faults = eventsSince(log_, 0, "packaging fault");
    return faults.empty() ? nullptr : faults.front();
}

}  // namespace orvelle
