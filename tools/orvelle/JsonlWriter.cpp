/*
 * Turns a journal entry into a single line of JSON and writes it to a stream. Field values arrive
 * as text; a table keyed by field name picks the JSON type, and text that does not fit that type
 * is kept as a string.
 */
#include "JsonlWriter.hpp"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "Tokens.hpp"

namespace orvelle {

namespace {

using Json = nlohmann::ordered_json;

// Fields whose text stands for another JSON type.
enum class Kind { Text, Flag, Number, Object };

struct FieldKind {
    std::string_view key;
    Kind kind;
};

// A field not listed here is written as text, so a new flag or number field needs an entry.
constexpr FieldKind kFieldKinds[] = {
    {"loop", Kind::Flag},   {"ok", Kind::Flag},       {"volume", Kind::Number},
    {"line", Kind::Number}, {"exit", Kind::Number},   {"caused", Kind::Number},
    {"saved", Kind::Flag},  {"params", Kind::Object},
};

Kind kindOf(std::string_view key) {
    for (const FieldKind& field : kFieldKinds) {
        if (field.key == key) {
            return field.kind;
        }
    }
    return Kind::Text;
}

Json valueOf(std::string_view key, const std::string& text) {
    switch (kindOf(key)) {
        case Kind::Flag:
            if (text == "true" || text == "1" || text == "false" || text == "0") {
                return isTrue(text);
            }
            break;
        case Kind::Number:
            if (auto number = parseNumber(text)) {
                // Whole numbers are written without a fraction: "3.0" becomes 3, while "0.5" stays
                // 0.5. The bound keeps the cast to long long within range.
                bool whole = std::abs(*number) < 1e15 && std::floor(*number) == *number;
                return whole ? Json(static_cast<long long>(*number)) : Json(*number);
            }
            break;
        case Kind::Object: {
            // With exceptions off, malformed text parses to a discarded value, which is not an
            // object, so it falls through to plain text.
            Json object = Json::parse(text.empty() ? "{}" : text, nullptr, false);
            if (object.is_object()) {
                return object;
            }
            break;
        }
        case Kind::Text:
            break;
    }
    return text;
}

}  // namespace

std::string jsonLine(const engine::JournalEntry& entry) {
    Json line;
    // Rounds to a microsecond: 1.23456789 is written as 1.234568.
    line["t"] = std::round(entry.time * 1e6) / 1e6;
    line["scene"] = entry.scene;
    line["event"] = entry.event;
    for (const auto& [key, text] : entry.fields) {
        line[key] = valueOf(key, text);
    }
    // An indent of -1 keeps the object on one line, and invalid UTF-8 is replaced, where the
    // default handler would throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonlWriter::operator()(const engine::JournalEntry& entry) const {
    // Flushed line by line: a run that dies keeps every line before, the one saying why too.
    out_ << jsonLine(entry) << '\n' << std::flush;
}

}  // namespace orvelle
