#include "assets/TextValues.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct NumberCase {
    std::string_view token;
    std::optional<double> value;
};

// The package's numbers are plain decimals; anything else is refused whole, on every build.
TEST(ParseNumber, ReadsPlainDecimalsAndRefusesEverythingElse) {
    const NumberCase cases[] = {
        {"0", 0.0},
        {"-12", -12.0},
        {"3.25", 3.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"-0.125", -0.125},
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {"1e+2", 100.0},
        {"0.1", 0.1},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"12px", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.token));
        EXPECT_EQ(engine::text::parseNumber(c.token), c.value);
    }
}

// A token is a view into a longer line: the number ends where the token does.
TEST(ParseNumber, ReadsOnlyTheToken) {
    const std::string_view line = "12 34";
    EXPECT_EQ(engine::text::parseNumber(line.substr(0, 2)), 12.0);
    EXPECT_EQ(engine::text::parseNumber(line.substr(0, 1)), 1.0);
}

}  // namespace
