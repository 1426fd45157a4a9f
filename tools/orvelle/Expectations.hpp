#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Scenario.hpp"

namespace host {
class Device;
}

// The `expect` steps of a scenario, checked against the device and the run's events.
namespace orvelle {

class EventLog;

// Where the windows of `expect sent`, `expect sound` and `expect photo` start: each such
// expectation looks at the events after the one the previous expectation of its kind
// matched (or from the start).
struct ExpectWindows {
    std::size_t sent = 0;
    std::size_t sound = 0;
    std::size_t photo = 0;
};

struct ExpectContext {
    host::Device& device;
    const EventLog& log;
    ExpectWindows& windows;
};

// Each returns what was seen instead when the expectation does not hold, or nullopt.
using Verdict = std::optional<std::string>;
Verdict check(const ExpectContext& context, const step::ExpectScene& expect);
Verdict check(const ExpectContext& context, const step::ExpectSent& expect);
Verdict check(const ExpectContext& context, const step::ExpectNotSent& expect);
Verdict check(const ExpectContext& context, const step::ExpectSetting& expect);
Verdict check(const ExpectContext& context, const step::ExpectProperty& expect);
Verdict check(const ExpectContext& context, const step::ExpectSound& expect);
Verdict check(const ExpectContext& context, const step::ExpectMusic& expect);
Verdict check(const ExpectContext& context, const step::ExpectVolume& expect);
Verdict check(const ExpectContext& context, const step::ExpectPhoto& expect);

}  // namespace orvelle
