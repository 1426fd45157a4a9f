/*
 * Makes up the messages a host might send, from well-formed ones to broken text. hostMessage()
 * draws one of five families by weight, and each builds either a HostMessage, whose name and
 * parameters fit on a scenario line as plain words, or a HostRaw, which carries text that such a
 * line cannot express. The raw JSON is put together by hand in messageText(), so that it can be
 * wrong on purpose. Since both kinds end up in a line-based replay, no text made here may hold a
 * line break.
 */
#include "MonkeyHostTexts.hpp"

#include <array>
#include <string_view>

namespace orvelle {

namespace {

// Parameter values a scenario word can hold as they are: no spaces, quotes, '#' or '='.
constexpr std::array<std::string_view, 22> kWordValues = {
    "0",  "5",  "7",   "10",   "11",         "13",         "20",
    "23", "30", "33",  "100",  "1079",       "1080",       "-1",
    "+5", "00", "1e2", "0x10", "2147483647", "2147483648", "99999999999999999999",
    "ten"};
// Some differ from another name only in letter case or by one added character, to catch a loose
// comparison.
constexpr std::array<std::string_view, 5> kUnknownNames = {
    "", "returnfromunity", "returnFromBanner2", "loadAdMobBanner", "calling_method_name"};
// The first two keys differ only in the case of one letter.
constexpr std::array<std::string_view, 3> kParamKeys = {"bundleid", "bundleId", "extra"};

// A JSON value that is not a string, as a host with a bug might send it.
constexpr std::array<std::string_view, 9> kOddValues = {
    "10",          "-0",         "1e400", "null", "true", "[\"10\"]", "{\"bundleid\":\"10\"}",
    "\"\\u0000\"", "\"\\ud800\""};

// Escapes only quotes and backslashes, so a"b becomes "a\"b". Other bytes go through untouched,
// which lets the garbled names below reach the text as they are.
std::string quoted(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    return json + '"';
}

// The name is quoted, but the params are put in as they come, so the caller must pass JSON text,
// or something deliberately odd.
std::string messageText(std::string_view name, std::string_view params) {
    return "{\"calling_method_name\":" + quoted(name) +
           ",\"calling_method_params\":" + std::string(params) + "}";
}

std::string pick(Chance& chance, const std::vector<std::string>& names) {
    // An empty list gives an empty name and takes no draw; indexing it would read past its end.
    return names.empty() ? std::string() : names[chance.index(names.size())];
}

template <std::size_t N>
std::string pick(Chance& chance, const std::array<std::string_view, N>& words) {
    return std::string(words[chance.index(N)]);
}

// A byte that keeps the text on one line and its ends free of blanks.
char lineByte(Chance& chance) {
    const auto byte = static_cast<char>(chance.below(256));
    // The six blank characters become a tilde; the other byte values, zero and those above 127
    // included, are kept.
    return byte == '\n' || byte == '\r' || byte == '\t' || byte == ' ' || byte == '\v' ||
                   byte == '\f'
               ? '~'
               : byte;
}

std::string bytes(Chance& chance, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += lineByte(chance);
    }
    return text;
}

Action known(Chance& chance, const std::vector<std::string>& names) {
    return step::HostMessage{pick(chance, names), {{"bundleid", pick(chance, kWordValues)}}};
}

// Four equally likely variants: no parameters, a key and value that may not belong, an odd JSON
// value for bundleid, or an odd value in place of the whole parameter object.
Action knownWithOddParams(Chance& chance, const std::vector<std::string>& names) {
    const std::string name = pick(chance, names);
    switch (chance.below(4)) {
        case 0:
            return step::HostMessage{name, {}};
        case 1:
            return step::HostMessage{name, {{pick(chance, kParamKeys), pick(chance, kWordValues)}}};
        case 2:
            return step::HostRaw{
                messageText(name, "{\"bundleid\":" + pick(chance, kOddValues) + "}")};
        default:
            return step::HostRaw{messageText(name, pick(chance, kOddValues))};
    }
}

Action unknownName(Chance& chance) {
    std::string name = pick(chance, kUnknownNames);
    // An empty name goes out as raw text, because in a host line it would leave no word where the
    // name belongs. The other names take either form, half the time each.
    if (name.empty() || chance.oneIn(2)) {
        return step::HostRaw{messageText(name, "{\"bundleid\":\"10\"}")};
    }
    return step::HostMessage{name, {{"bundleid", "10"}}};
}

// A valid message cut short, a stray brace, deep nesting, or no JSON at all.
Action malformed(Chance& chance, const std::vector<std::string>& names) {
    const std::string whole = messageText(pick(chance, names), "{\"bundleid\":\"10\"}");
    switch (chance.below(4)) {
        case 0:
            // The cut keeps between one character and all but the last, so the result is neither
            // empty nor the whole message. For a text of 80 characters the length is 1 to 79.
            return step::HostRaw{whole.substr(0, 1 + chance.index(whole.size() - 1))};
        case 1:
            return step::HostRaw{whole + "}"};
        case 2: {
            // Between 1 and 20,000 opening brackets, followed by at least one closing bracket
            // fewer, so the nesting is left open: a depth of 5 gets 0 to 4 closing ones.
            const std::size_t depth = 1 + chance.index(20000);
            return step::HostRaw{std::string(depth, '[') + std::string(chance.index(depth), ']')};
        }
        default:
            // Up to 63 bytes between two letters; the leading x already rules out JSON.
            return step::HostRaw{"x" + bytes(chance, chance.index(64)) + "x"};
    }
}

// A long parameter, or bytes that are not UTF-8 inside the strings.
Action hugeOrNotUtf8(Chance& chance, const std::vector<std::string>& names) {
    const std::string name = pick(chance, names);
    // Half of these are long: a power of two from 256 to 65,536 digits, or 1,048,576 in one case
    // out of 32.
    if (chance.oneIn(2)) {
        // Mostly kilobytes, now and then a megabyte: the replay file carries every one.
        const std::size_t size = std::size_t{1} << (chance.oneIn(32) ? 20 : chance.between(8, 16));
        return step::HostRaw{
            messageText(name, "{\"bundleid\":\"" + std::string(size, '7') + "\"}")};
    }
    std::string bad = "\xc3\x28\xff\xfe\xed\xa0\x80";
    const std::string garbled = bad.substr(chance.index(bad.size()), 1 + chance.index(3));
    // The odd bytes go either behind the name or into the middle of the parameter, with the JSON
    // around them left whole.
    return chance.oneIn(2)
               ? step::HostRaw{messageText(name + garbled, "{\"bundleid\":\"10\"}")}
               : step::HostRaw{messageText(name, "{\"bundleid\":\"1" + garbled + "0\"}")};
}

}  // namespace

Action hostMessage(Chance& chance, const std::vector<std::string>& knownNames) {
    // The weights add up to 16, so five messages in 16 are a known name with a plain value. Their
    // order must match the cases below.
    constexpr std::array<int, 5> kWeights = {5, 4, 2, 3, 2};
    switch (chance.weighted(kWeights)) {
        case 0:
            return known(chance, knownNames);
        case 1:
            return knownWithOddParams(chance, knownNames);
        case 2:
            return unknownName(chance);
        case 3:
            return malformed(chance, knownNames);
        default:
            return hugeOrNotUtf8(chance, knownNames);
    }
}

}  // namespace orvelle
