// The keys of particle files: how each is read and where it goes in the description.
#include "scene/ParticleReader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "assets/TextValues.hpp"

namespace engine::particles {

namespace {

using text::quoted;

// A key's value as the file gives it: a number (<real>, <integer>) or a text (<string>).
struct Value {
    // Set for number keys only; inRange turns down a value without it.
    std::optional<double> number;
    // Points into the parser's buffer, so whatever must outlast the reading has to be copied out.
    std::string_view text;
};

enum class Type { Number, Text };

// One key: its name, the value type, what a good value is (for the message) and where it goes.
struct KeyRule {
    std::string_view key;
    Type type;
    std::string_view expected;
    // Checks the value and stores it, or returns false and leaves the description as it was. A
    // plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*apply)(EmitterDesc&, const Value&);
};

// Both bounds are allowed. A missing number fails, and so does NaN, as its comparisons are false.
bool inRange(const Value& v, double low, double high) {
    return v.number && *v.number >= low && *v.number <= high;
}

constexpr double kMostPoints = 10000;   // farther than any stage reaches
constexpr double kMostDegrees = 36000;  // a hundred turns

// The limit holds for the size of each part, so negative parts pass; a key that forbids them
// checks that itself.
std::optional<Vec2> pairIn(const Value& v, double limit) {
    auto pair = text::parsePair(v.text);
    if (!pair || std::abs(pair->x) > limit || std::abs(pair->y) > limit) {
        return std::nullopt;
    }
    return pair;
}

bool setColour(Color4& slot, const Value& v) {
    // Nine characters are the # and eight digits, so a colour written without its alpha is turned
    // down here.
    auto colour = v.text.size() == 9 ? text::parseHexColor(v.text) : std::nullopt;
    if (colour) {
        slot = *colour;
    }
    return colour.has_value();
}

// A value with a spread: two keys, "NAME" within [low, high] and "NAMESpread" within [0, high].
struct SpreadKey {
    std::string_view key;
    std::string_view spreadKey;
    // Says which field of the description the row fills, so that one piece of code in
    // AnyKey::apply serves all the rows.
    Spread EmitterDesc::*member;
    double low;
    double high;
    std::string_view expected;
};

// The bounds apply to each key alone, not to the sum: a lifeSeconds of 1 with a spread of 2 is
// accepted, though draws may then fall below zero. ParticleEffect::born limits life and sizes for
// that reason.
constexpr SpreadKey kSpreadKeys[] = {
    {"lifeSeconds", "lifeSecondsSpread", &EmitterDesc::lifeSeconds, 0.001, 60,
     "seconds from 0.001 to 60"},
    {"speed", "speedSpread", &EmitterDesc::speed, -kMostPoints, kMostPoints,
     "points a second, within 10000"},
    {"heading", "headingSpread", &EmitterDesc::heading, -kMostDegrees, kMostDegrees,
     "degrees, within 36000"},
    {"sizeFrom", "sizeFromSpread", &EmitterDesc::sizeFrom, 0, 1000, "points from 0 to 1000"},
    {"sizeTo", "sizeToSpread", &EmitterDesc::sizeTo, 0, 1000, "points from 0 to 1000"},
    {"turn", "turnSpread", &EmitterDesc::turn, -kMostDegrees, kMostDegrees,
     "degrees, within 36000"},
    {"spin", "spinSpread", &EmitterDesc::spin, -kMostDegrees, kMostDegrees,
     "degrees a second, within 36000"},
};

// The keys of one value each.
constexpr KeyRule kPlainKeys[] = {
    {"mostAlive", Type::Number, "a whole number from 1 to 10000",
     [](EmitterDesc& d, const Value& v) {
         // The range check comes first: it makes sure there is a number to read and that it fits
         // an int. The cast then finds fractions, as 2.5 becomes 2 and no longer matches.
         if (!inRange(v, 1, 10000) || *v.number != static_cast<int>(*v.number)) {
             return false;
         }
         d.mostAlive = static_cast<int>(*v.number);
         return true;
     }},
    {"perSecond", Type::Number, "a number from 0 to 100000",
     [](EmitterDesc& d, const Value& v) {
         if (!inRange(v, 0, 100000)) {
             return false;
         }
         d.perSecond = *v.number;
         return true;
     }},
    {"emitSeconds", Type::Text, "\"endless\" or a number of seconds from 0 to 3600",
     [](EmitterDesc& d, const Value& v) {
         // Endless is stored as -1, which ParticleEffect::emitting reads as no end. A file that
         // writes -1 itself is refused by the check below, so the word is the one way to ask for
         // it.
         auto seconds = v.text == "endless" ? std::optional<double>(-1) : text::parseNumber(v.text);
         if (!seconds || *seconds > 3600 || (*seconds < 0 && v.text != "endless")) {
             return false;
         }
         d.emitSeconds = *seconds;
         return true;
     }},
    {"birthSpread", Type::Text, "\"x,y\", points from 0 to 10000",
     [](EmitterDesc& d, const Value& v) {
         auto pair = pairIn(v, kMostPoints);
         // These are distances to either side of the emitter, so the negative parts that pairIn
         // lets through are refused.
         if (!pair || pair->x < 0 || pair->y < 0) {
             return false;
         }
         d.birthSpread = *pair;
         return true;
     }},
    {"gravity", Type::Text, "\"x,y\", points a second each second, within 10000",
     [](EmitterDesc& d, const Value& v) {
         auto pair = pairIn(v, kMostPoints);
         if (pair) {
             d.gravity = *pair;
         }
         return pair.has_value();
     }},
    {"colourFrom", Type::Text, "\"#rrggbbaa\"",
     [](EmitterDesc& d, const Value& v) { return setColour(d.colourFrom.value, v); }},
    {"colourFromSpread", Type::Text, "\"#rrggbbaa\"",
     [](EmitterDesc& d, const Value& v) { return setColour(d.colourFrom.spread, v); }},
    {"colourTo", Type::Text, "\"#rrggbbaa\"",
     [](EmitterDesc& d, const Value& v) { return setColour(d.colourTo.value, v); }},
    {"colourToSpread", Type::Text, "\"#rrggbbaa\"",
     [](EmitterDesc& d, const Value& v) { return setColour(d.colourTo.spread, v); }},
    {"picture", Type::Text, "a picture's path, or nothing for a plain square",
     [](EmitterDesc& d, const Value& v) {
         // Any text passes, and an empty one leaves the effect with its plain square. The copy is
         // needed because the text lies in a buffer that ends with readParticleText.
         d.picture = std::string(v.text);
         return true;
     }},
    {"space", Type::Text, "\"emitter\" or \"stage\"",
     [](EmitterDesc& d, const Value& v) {
         if (v.text != "emitter" && v.text != "stage") {
             return false;
         }
         d.space = v.text == "stage" ? ParticleSpace::Stage : ParticleSpace::Emitter;
         return true;
     }},
    {"blend", Type::Text, "\"add\" or \"normal\"",
     [](EmitterDesc& d, const Value& v) {
         if (v.text != "add" && v.text != "normal") {
             return false;
         }
         d.blend = v.text == "add" ? ParticleBlend::Add : ParticleBlend::Normal;
         return true;
     }},
};

// Every key a file must give: the plain keys, then both keys of each spread value.
struct AnyKey {
    std::string_view key;
    // An entry of kKeys has either this or `spread` set, and the methods below choose their path
    // by this one.
    const KeyRule* plain = nullptr;
    const SpreadKey* spread = nullptr;
    bool ofSpread = false;  // the "NAMESpread" key of `spread`

    Type type() const { return plain ? plain->type : Type::Number; }
    std::string expected() const {
        if (plain) {
            return std::string(plain->expected);
        }
        // The bound is cast to int so that the message for lifeSecondsSpread says 60 and not
        // 60.000000.
        return ofSpread ? "a number from 0 to " + std::to_string(static_cast<int>(spread->high))
                        : std::string(spread->expected);
    }
    bool apply(EmitterDesc& desc, const Value& v) const {
        if (plain) {
            return plain->apply(desc, v);
        }
        // A spread is a distance, so its lower bound is 0 even where the value may be negative:
        // speed takes -10000 to 10000, speedSpread 0 to 10000.
        if (!inRange(v, ofSpread ? 0 : spread->low, spread->high)) {
            return false;
        }
        Spread& slot = desc.*(spread->member);
        (ofSpread ? slot.spread : slot.value) = *v.number;
        return true;
    }
};

// Each spread row stands for two keys: 12 plain keys and 7 rows make 26. A row added to either
// table is counted here and becomes a required key.
constexpr std::size_t kKeyCount = std::size(kPlainKeys) + 2 * std::size(kSpreadKeys);

// The entries point into the two tables above, which are static and so stay valid. Plain keys come
// first, and this order also decides which missing key is reported first.
constexpr std::array<AnyKey, kKeyCount> allKeys() {
    std::array<AnyKey, kKeyCount> keys{};
    std::size_t at = 0;
    for (const KeyRule& rule : kPlainKeys) {
        keys[at++] = {.key = rule.key, .plain = &rule};
    }
    for (const SpreadKey& spread : kSpreadKeys) {
        keys[at++] = {.key = spread.key, .spread = &spread};
        keys[at++] = {.key = spread.spreadKey, .spread = &spread, .ofSpread = true};
    }
    return keys;
}

constexpr std::array<AnyKey, kKeyCount> kKeys = allKeys();

// The result points into kKeys itself, not at a copy, because readPair works out the key's index
// from the address. An unknown name gives null.
const AnyKey* keyFor(std::string_view key) {
    auto found =
        std::find_if(kKeys.begin(), kKeys.end(), [key](const AnyKey& k) { return k.key == key; });
    return found == kKeys.end() ? nullptr : &*found;
}

using Element = rapidxml::xml_node<char>;

std::string_view textOf(const Element& element) {
    return {element.value(), element.value_size()};
}

std::string_view nameOf(const Element& element) {
    return {element.name(), element.name_size()};
}

// The elements among a node's children, as CDATA sections are not.
const Element* elementFrom(const Element* node) {
    while (node && node->type() != rapidxml::node_element) {
        node = node->next_sibling();
    }
    return node;
}

// The parser reads in place: a position's line is one more than the newlines before it.
class Lines {
  public:
    explicit Lines(const std::vector<char>& buffer) : start_(buffer.data()) {}

    int at(const char* where) const {
        // The place itself is not counted: with two newlines before it, the line is 3. It must lie
        // inside the buffer.
        return 1 + static_cast<int>(std::count(start_, where, '\n'));
    }
    // An element's name lies in the buffer, so its address gives the line where the tag stands.
    int of(const Element& element) const { return at(element.name()); }
    // Where a malformed file went wrong: the parser stops past the blanks after the fault.
    int ofFault(const char* where) const {
        if (!where) {
            return 1;
        }
        const char* last = where;
        while (last > start_ && (*(last - 1) == ' ' || *(last - 1) == '\t' || *(last - 1) == '\r' ||
                                 *(last - 1) == '\n')) {
            --last;
        }
        return at(last > start_ ? last - 1 : start_);
    }

  private:
    const char* start_;
};

// Our names for the parser's faults, by what it was reading.
std::string_view faultName(std::string_view what) {
    // The parser's messages are compared whole, so one that is not listed gets the general name at
    // the end.
    if (what == "expected >" || what == "expected element name" ||
        what == "invalid closing tag name" || what == "unexpected end of data") {
        return "XML_ERROR_PARSING_ELEMENT";
    }
    if (what == "expected attribute name" || what == "expected =" || what == "expected ' or \"") {
        return "XML_ERROR_PARSING_ATTRIBUTE";
    }
    if (what == "expected ;" || what == "invalid numeric character entity") {
        return "XML_ERROR_PARSING_TEXT";
    }
    return "XML_ERROR_PARSING";
}

// The value element as the rule's type wants it; nullopt when it is of another kind.
std::optional<Value> valueOf(const Element& element, Type type) {
    const std::string_view tag = nameOf(element);
    if (type == Type::Text) {
        return tag == "string"
                   ? std::optional<Value>(Value{.number = std::nullopt, .text = textOf(element)})
                   : std::nullopt;
    }
    if (tag != "real" && tag != "integer") {
        return std::nullopt;
    }
    // Text that is no number gives nullopt like a wrong tag does, so both end in the same "wants"
    // message.
    auto number = text::parseNumber(textOf(element));
    return number ? std::optional<Value>(Value{.number = number, .text = {}}) : std::nullopt;
}

// Reads the pairs of <key> and value of `dict`; the first fault as "line: message".
class DictReader {
  public:
    DictReader(std::string_view file, const Lines& lines, EmitterDesc& desc)
        : file_(file), lines_(lines), desc_(desc) {}

    // Steps through the children two at a time, key then value, and stops at the first fault. Keys
    // left out are looked for only when the pairs themselves were in order.
    std::string read(const Element& dict) {
        const Element* element = elementFrom(dict.first_node());
        for (; element && error_.empty(); element = elementFrom(element->next_sibling())) {
            const Element* value = elementFrom(element->next_sibling());
            readPair(*element, value);
            element = value;
            // A last key without a value leaves null here, and the loop must end before its step
            // asks null for a sibling.
            if (!element) {
                break;
            }
        }
        for (std::size_t i = 0; i < kKeys.size() && error_.empty(); ++i) {
            if (!seen_[i]) {
                // A missing key has no place of its own, so the line of the <dict> is given.
                fail(lines_.of(dict), "missing key " + quoted(kKeys[i].key));
            }
        }
        return error_;
    }

  private:
    void readPair(const Element& key, const Element* value) {
        if (nameOf(key) != "key") {
            return fail(lines_.of(key), "expected <key>, found <" + std::string(nameOf(key)) + ">");
        }
        const std::string_view name = textOf(key);
        const AnyKey* rule = keyFor(name);
        if (!rule) {
            return fail(lines_.of(key), "unknown key " + quoted(name));
        }
        // The rule's place in kKeys is also its place in seen_.
        const auto index = static_cast<std::size_t>(rule - kKeys.data());
        if (seen_[index]) {
            return fail(lines_.of(key), "key " + quoted(name) + " given twice");
        }
        seen_[index] = true;
        // A second <key> where the value belongs means the first has none; without this test the
        // fault would be reported as a value of the wrong type.
        if (!value || nameOf(*value) == "key") {
            return fail(lines_.of(key), "key " + quoted(name) + " has no value");
        }
        std::optional<Value> read = valueOf(*value, rule->type());
        if (!read || !rule->apply(desc_, *read)) {
            // The message asks for <real> for all number keys, though valueOf takes <integer> too.
            const char* tag = rule->type() == Type::Text ? "<string>" : "<real>";
            fail(lines_.of(*value),
                 quoted(name) + " wants " + std::string(tag) + " " + rule->expected());
        }
    }

    void fail(int line, const std::string& message) {
        // The first fault wins, and a set error_ is also what ends the loops in read.
        if (error_.empty()) {
            error_ = std::string(file_) + ":" + std::to_string(line) + ": " + message;
        }
    }

    std::string_view file_;
    // Borrowed, like the file name and the description: all three must outlive the reader, which
    // readParticleText uses within a single statement.
    const Lines& lines_;
    EmitterDesc& desc_;
    std::array<bool, kKeyCount> seen_{};
    std::string error_;
};

}  // namespace

ParticleRead readParticleText(std::string_view text, std::string_view file) {
    // The parser writes into its text: a copy, closed by a nul.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // Made only after the nul is added, since that push may move the buffer and Lines keeps a
    // pointer to its start.
    const Lines lines(buffer);
    rapidxml::xml_document<char> document;
    ParticleRead read;
    try {
        // Without data nodes an element's text is still in its value, where textOf reads it. The
        // parser checks closing names only when asked; otherwise a <key> closed by </string> would
        // pass.
        document.parse<rapidxml::parse_no_data_nodes | rapidxml::parse_validate_closing_tags>(
            buffer.data());
    } catch (const rapidxml::parse_error& fault) {
        read.error = std::string(file) + ":" + std::to_string(lines.ofFault(fault.where<char>())) +
                     ": not XML (" + std::string(faultName(fault.what())) + ")";
        return read;
    }
    const Element* plist = elementFrom(document.first_node());
    // The first <dict> directly inside the root is the one read; others beside it are ignored.
    const Element* dict = plist ? plist->first_node("dict") : nullptr;
    if (!plist || nameOf(*plist) != "plist" || !dict) {
        const int line = plist ? lines.of(*plist) : 1;
        read.error = std::string(file) + ":" + std::to_string(line) + ": expected <plist><dict>";
        return read;
    }
    // Filled apart from the result, so a file that fails halfway leaves read.desc at its defaults
    // and not half changed.
    EmitterDesc desc;
    read.error = DictReader(file, lines, desc).read(*dict);
    if (read.error.empty()) {
        read.desc = std::move(desc);
    }
    return read;
}

}  // namespace engine::particles
