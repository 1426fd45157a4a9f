#include "engine/core/Decimal.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::size_t skipDigits(std::string_view token, std::size_t at) {
    while (at < token.size() && token[at] >= '0' && token[at] <= '9') {
        ++at;
    }
    return at;
}

// Whether the token is a plain decimal number: an optional minus, digits with at most one
// point among them (at least one digit), an optional exponent with digits. No sign "+", no
// spaces, no hexadecimal, no "inf" or "nan".
bool decimalNumber(std::string_view token) {
    std::size_t at = token.starts_with('-') ? 1 : 0;
    const std::size_t whole = skipDigits(token, at);
    std::size_t fraction = whole;
    if (fraction < token.size() && token[fraction] == '.') {
        fraction = skipDigits(token, fraction + 1);
    }
    if (fraction - at == (whole < fraction ? 1u : 0u)) {
        return false;
    }
    at = fraction;
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        at += at + 1 < token.size() && (token[at + 1] == '+' || token[at + 1] == '-') ? 2 : 1;
        const std::size_t digits = skipDigits(token, at);
        if (digits == at) {
            return false;
        }
        at = digits;
    }
    return at == token.size();
}

}  // namespace

// strtod over a checked token rather than std::from_chars: the WebAssembly build's C++
// library has no floating-point from_chars. Both round correctly; out of range is refused.
std::optional<double> parseDecimal(std::string_view token) {
    if (!decimalNumber(token)) {
        return std::nullopt;
    }
    const std::string text(token);
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
