// The scenario parser.
#include "FuzzSupport.hpp"
#include "ScenarioParser.hpp"

// Parses the input as a scenario named "fuzz" and, when that fails, also builds the error's
// description.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvelle::ParseOutcome outcome = orvelle::parseScenario(fuzzing::textOf(data, size), "fuzz");
    if (const auto* error = std::get_if<orvelle::ParseError>(&outcome)) {
        (void)error->describe();
    }
    return 0;
}
