#include "services/IncomingText.hpp"

#include <algorithm>

namespace incoming {

namespace {

using Json = nlohmann::json;

// A pass of the library's scanner that builds nothing and remembers where and why the text
// stops being usable JSON: syntax errors and numbers out of a double's range alike.
class Scan final : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        failedAt_ = position;
        reason_ = libraryReason(error.what());
        return false;
    }

    // Only meaningful once the scan has stopped early.
    std::size_t failedAt() const { return failedAt_; }
    const std::string& reason() const { return reason_; }

  private:
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    // keeps what follows the library's own location.
    static std::string libraryReason(std::string what) {
        if (const auto bracket = what.find("] ");
            what.starts_with("[json.") && bracket != what.npos) {
            what.erase(0, bracket + 2);
        }
        if (const auto at = what.find("parse error"); at != std::string::npos) {
            if (const auto colon = what.find(": ", at); colon != std::string::npos) {
                what.erase(0, colon + 2);
            }
        }
        return what;
    }

    std::size_t failedAt_ = 0;
    std::string reason_;
};

// The position (counted from 1) of the first bracket that opens a level past the bound.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The 1-based line of the byte before `position` (the library counts positions from 1).
long lineAt(std::string_view text, std::size_t position) {
    const std::size_t upTo = std::min(position > 0 ? position - 1 : 0, text.size());
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n');
}

std::string errorLine(long line, const std::string& reason) {
    return "error: on line " + std::to_string(line) + ": " + reason + "\n";
}

}  // namespace

Reading read(std::string_view text) {
    if (const std::optional<std::size_t> at = tooDeepAt(text)) {
        return {.value = std::nullopt,
                .error = errorLine(lineAt(text, *at), "nested deeper than " +
                                                          std::to_string(kMaxNesting) + " levels")};
    }
    Scan scan;
    if (!Json::sax_parse(text, &scan)) {
        return {.value = std::nullopt,
                .error = errorLine(lineAt(text, scan.failedAt()), scan.reason())};
    }
    try {
        return {.value = Json::parse(text), .error = {}};
    } catch (const Json::exception& error) {
        // The scan accepted the text, so the library should not throw here; if it does, the
        // text is still just a text the game cannot use.
        return {.value = std::nullopt, .error = errorLine(1, error.what())};
    }
}

}  // namespace incoming
