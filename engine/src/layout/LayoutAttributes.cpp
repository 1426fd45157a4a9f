// The attributes of layout entry lines: which entry types take which, and how each is read.
#include <algorithm>
#include <array>

#include "assets/TextValues.hpp"
#include "layout/LayoutText.hpp"

namespace engine::layout {

namespace {

using text::quoted;

using text::parseFlag;
using text::parseInteger;
using text::parseNumber;
using text::parsePair;

// One bit per entry type, so a rule can allow several types at once, such as kSprite | kBar. A new
// entry type needs its bit here and in kAll, or even the common attributes are refused for it.
enum TypeMask : unsigned {
    kNode = 1u << static_cast<unsigned>(EntryType::Node),
    kSprite = 1u << static_cast<unsigned>(EntryType::Sprite),
    kParticle = 1u << static_cast<unsigned>(EntryType::Particle),
    kBar = 1u << static_cast<unsigned>(EntryType::Bar),
    kLayout = 1u << static_cast<unsigned>(EntryType::Layout),
    kAll = kNode | kSprite | kParticle | kBar | kLayout,
};

// Stores `parsed` in `slot` when it holds a value; false when the value was not understood.
template <class T, class U>
bool store(std::optional<T>& slot, std::optional<U> parsed) {
    // A failed parse leaves the slot with its earlier value.
    if (!parsed) {
        return false;
    }
    // The explicit conversion lets the slot's type differ from the one the parser returns.
    slot = T(*parsed);
    return true;
}

std::optional<Size> parseSize(std::string_view value) {
    auto pair = parsePair(value);
    // Zero is allowed but a negative side is not: "0,0" is read and "10,-1" is refused.
    if (!pair || pair->x < 0 || pair->y < 0) {
        return std::nullopt;
    }
    return Size{pair->x, pair->y};
}

std::optional<int> parseOpacity(std::string_view value) {
    auto opacity = parseInteger(value);
    // Values out of range are refused, not clamped, so 256 gives an error line instead of full
    // opacity.
    return opacity && *opacity >= 0 && *opacity <= 255 ? opacity : std::nullopt;
}

std::optional<Color3> parseColor(std::string_view value) {
    // The length is tested first, so only # with six more characters gets to the parser; "#fff"
    // has four and is refused.
    auto color = value.size() == 7 ? text::parseHexColor(value) : std::nullopt;
    return color ? std::optional<Color3>(Color3{color->r, color->g, color->b}) : std::nullopt;
}

std::optional<std::string> parsePath(std::string_view value) {
    // An empty path counts as a bad value, so "picture=" is reported instead of being stored as a
    // path to nothing.
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

// One row of the attribute table: the mask of entry types that take it, the function that parses
// the value into its field, and the wording used after "expected" in the error. The function is a
// plain pointer, so the lambdas in the table cannot capture anything.
struct AttributeRule {
    std::string_view name;
    unsigned types;
    bool (*read)(std::string_view value, NodeAttributes& into);
    std::string_view expected;
};

// Names must be unique, because the search stops at the first match. A new attribute needs a row
// here, a field in NodeAttributes and a use in LayoutBuild.cpp; with the row and field alone it is
// read without effect.
constexpr std::array kRules{
    AttributeRule{
        "pos", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.position, parsePair(v)); },
        "x,y"},
    AttributeRule{
        "anchor", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.anchor, parsePair(v)); }, "x,y"},
    AttributeRule{"size", kAll,
                  [](std::string_view v, NodeAttributes& a) { return store(a.size, parseSize(v)); },
                  "w,h"},
    AttributeRule{
        "scale", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.scale, parsePair(v, true)); },
        "s or sx,sy"},
    AttributeRule{
        "rotation", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.rotation, parseNumber(v)); },
        "degrees"},
    AttributeRule{"z", kAll,
                  [](std::string_view v, NodeAttributes& a) { return store(a.z, parseInteger(v)); },
                  "an integer"},
    AttributeRule{
        "visible", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.visible, parseFlag(v)); },
        "0 or 1"},
    AttributeRule{
        "opacity", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.opacity, parseOpacity(v)); },
        "0 to 255"},
    AttributeRule{
        "color", kAll,
        [](std::string_view v, NodeAttributes& a) { return store(a.color, parseColor(v)); },
        "#rrggbb"},
    AttributeRule{
        "picture", kSprite | kBar,
        [](std::string_view v, NodeAttributes& a) { return store(a.picture, parsePath(v)); },
        "a picture path"},
    AttributeRule{
        "percent", kBar,
        [](std::string_view v, NodeAttributes& a) { return store(a.percent, parseNumber(v)); },
        "a number"},
    AttributeRule{"file", kParticle | kLayout,
                  [](std::string_view v, NodeAttributes& a) { return store(a.file, parsePath(v)); },
                  "a file path"},
    AttributeRule{
        "active", kParticle,
        [](std::string_view v, NodeAttributes& a) { return store(a.active, parseFlag(v)); },
        "0 or 1"},
};

// Returns the error text, or nothing when the value was stored.
std::optional<std::string> readAttribute(EntryType type, std::string_view word,
                                         NodeAttributes& into) {
    // Splits at the first equals sign, so a value may contain more of them: "file=a=b" gives the
    // name file and the value a=b.
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        return "bad attribute " + quoted(word) + " (expected name=value)";
    }
    const std::string_view name = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    auto rule = std::find_if(kRules.begin(), kRules.end(),
                             [name](const AttributeRule& r) { return r.name == name; });
    const unsigned typeBit = 1u << static_cast<unsigned>(type);
    // An unknown name and a known name on the wrong type get the same message. For picture on a
    // plain node, kNode & (kSprite | kBar) is 0, so it is refused.
    if (rule == kRules.end() || !(rule->types & typeBit)) {
        return "bad attribute " + quoted(name) + " for this entry type";
    }
    if (!rule->read(value, into)) {
        return "bad value " + quoted(value) + " for " + std::string(name) + " (expected " +
               std::string(rule->expected) + ")";
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first bad word, leaving the values of the words before it in into, so the caller
// should not use them after an error. When an attribute is repeated, the later value wins.
std::optional<std::string> parseAttributes(EntryType type,
                                           const std::vector<std::string_view>& words,
                                           NodeAttributes& into) {
    for (std::string_view word : words) {
        if (auto error = readAttribute(type, word, into)) {
            return error;
        }
    }
    // Tested after the loop because file= may stand anywhere on the line. makeNode relies on this
    // check when it dereferences the file of a particle entry.
    const bool needsFile = type == EntryType::Particle || type == EntryType::Layout;
    if (needsFile && !into.file) {
        return std::string("the entry needs file=");
    }
    return std::nullopt;
}

}  // namespace engine::layout
