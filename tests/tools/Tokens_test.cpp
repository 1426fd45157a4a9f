/*
 * Checks that printable turns control bytes and broken UTF-8 into visible \xNN text while valid
 * text, line breaks and tabs pass unchanged.
 */
#include "Tokens.hpp"

#include <gtest/gtest.h>

namespace orvelle {
namespace {

struct Shown {
    std::string text;
    std::string shown;
};
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.shown;
}

class Printable : public testing::TestWithParam<Shown> {};

TEST_P(Printable, EscapesWhatCouldDriveTheTerminalAndKeepsText) {
    EXPECT_EQ(printable(GetParam().text), GetParam().shown);
}

// C0 AF is an overlong form that UTF-8 forbids, so both bytes are escaped. The length 5 keeps the
// null byte, where a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Texts, Printable,
    testing::Values(Shown{"tap playBtn", "tap playBtn"}, Shown{"line\n\tnext", "line\n\tnext"},
                    Shown{"caf\xC3\xA9 \xE2\x9C\x93", "caf\xC3\xA9 \xE2\x9C\x93"},
                    Shown{"\x1B[31mred", "\\x1B[31mred"}, Shown{"bell\x07", "bell\\x07"},
                    Shown{"del\x7F", "del\\x7F"}, Shown{"\xFF\xFE", "\\xFF\\xFE"},
                    Shown{"cut \xE2\x9C", "cut \\xE2\\x9C"}, Shown{"\xC0\xAF", "\\xC0\\xAF"},
                    Shown{std::string("nul\0!", 5), "nul\\x00!"}));

}  // namespace
}  // namespace orvelle
