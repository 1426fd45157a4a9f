/*
 * Checks one expectation at a time, either against the device's present state (scene, settings,
 * node properties, music) or against the events in the log. An event check scans from the start of
 * its window to the end of the log; where a match moves the window, it does so through the
 * reference in the context, and a failed check leaves the window where it was. The windows are
 * indexes into the log's entries, so they lose their meaning if the log forgets its entries and
 * the windows are not reset with it.
 */
#include "Expectations.hpp"

#include <cmath>
#include <filesystem>

#include "EventLog.hpp"
#include "MessageParams.hpp"
#include "SceneTree.hpp"
#include "Tokens.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

// Positions and scales come out of eased actions in doubles; an unqualified number in an
// expectation means "this, to a thousandth".
constexpr double kDefaultTolerance = 1e-3;

// Each pair brings its own leading space, so the text can be put straight after a message name: "
// a=1 b=2", or nothing for no parameters.
std::string describeParams(const Params& params) {
    std::string text;
    for (const auto& [key, value] : params) {
        text += " " + key + "=" + value;
    }
    return text;
}

// The parameters a "message sent" event carries.
Params paramsOf(const engine::JournalEntry& sent) {
    return decodeParams(fieldOf(sent, "params"));
}

// A subset test: parameters that were sent but not asked for are ignored, so {a=1} matches {a=1,
// b=2} and an empty `wanted` matches everything. Values are compared as text, so "1" and "1.0"
// differ.
bool contains(const Params& actual, const Params& wanted) {
    for (const auto& [key, value] : wanted) {
        auto found = actual.find(key);
        if (found == actual.end() || found->second != value) {
            return false;
        }
    }
    return true;
}

std::string listMessages(const std::vector<const engine::JournalEntry*>& sent) {
    if (sent.empty()) {
        return "nothing was sent";
    }
    std::string text;
    for (const auto* entry : sent) {
        std::string params = describeParams(paramsOf(*entry));
        appendItem(text, ", ", fieldOf(*entry, "name") + params);
    }
    return "sent instead: " + text;
}

std::string listFiles(const std::vector<const engine::JournalEntry*>& events,
                      std::string_view key) {
    std::string text;
    for (const auto* entry : events) {
        appendItem(text, ", ", fieldOf(*entry, key));
    }
    return text.empty() ? "none" : text;
}

// Moves a window to just after the entry an expectation matched, so that consecutive
// expectations of one kind check the order of what happened.
void moveAfter(std::size_t& window, const EventLog& log, const engine::JournalEntry* matched) {
    // The index comes from pointer distance, so `matched` must point into the log's own vector and
    // nothing may be added between finding it and this call, since growth can move the entries. A
    // match at index 4 gives a window starting at 5.
    window = static_cast<std::size_t>(matched - log.entries().data()) + 1;
}

// The bound is inclusive. Without a tolerance, 0.5004 is near 0.5 and 0.502 is not.
bool near(double actual, double wanted, std::optional<double> tolerance) {
    return std::abs(actual - wanted) <= tolerance.value_or(kDefaultTolerance);
}

// Visibility becomes 1 or 0 so that it can be compared with the expectation's number. A picture
// has no number; check() sends that property to checkPicture before it gets here.
double numericProperty(const engine::Node& node, step::Property property) {
    switch (property) {
        case step::Property::Opacity:
            return node.opacity();
        case step::Property::X:
            return node.position().x;
        case step::Property::Y:
            return node.position().y;
        case step::Property::ScaleX:
            return node.scaleX();
        case step::Property::ScaleY:
            return node.scaleY();
        case step::Property::Visible:
            return node.visible() ? 1 : 0;
        case step::Property::Picture:
            break;
    }
    return 0;
}

Verdict checkPicture(const engine::Node& node, const step::ExpectProperty& expect) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite) {
        return "'" + expect.path + "' is a " + std::string(node.kind()) + ", not a sprite";
    }
    if (sprite->picture() != expect.text) {
        return "picture is '" + sprite->picture() + "'";
    }
    return std::nullopt;
}

// The type of the stored value decides how the wanted text is read, so the same text can match one
// type and not another.
Verdict compareSetting(const engine::SettingValue& stored, const std::string& wanted) {
    bool same = std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // A stored flag matches only the exact words: "1" does not match a stored true.
            if constexpr (std::is_same_v<T, bool>) {
                return wanted == (value ? "true" : "false");
            } else if constexpr (std::is_same_v<T, int>) {
                return parseInteger(wanted) == value;
            } else {
                return wanted == value;
            }
        },
        stored);
    if (same) {
        return std::nullopt;
    }
    return "holds " + engine::describe(stored);
}

}  // namespace

Verdict check(const ExpectContext& context, const step::ExpectScene& expect) {
    std::string running = context.device.sceneClass();
    if (running == expect.scene) {
        return std::nullopt;
    }
    return "the running scene is " + (running.empty() ? std::string("none") : running);
}

// Entries before the match are skipped and cannot be matched later. With A at index 3 and B at 5,
// expecting A then B passes, while B then A fails, because the window already starts at 6 when A
// is looked for.
Verdict check(const ExpectContext& context, const step::ExpectSent& expect) {
    auto sent = eventsSince(context.log, context.windows.sent, "message sent");
    for (const auto* entry : sent) {
        if (fieldOf(*entry, "name") == expect.name && contains(paramsOf(*entry), expect.params)) {
            moveAfter(context.windows.sent, context.log, entry);
            return std::nullopt;
        }
    }
    return listMessages(sent);
}

// Goes by name alone; the parameters only appear in the message. It looks at what came after the
// last matched `expect sent` and leaves the window alone, so a later `expect sent` can still match
// the same entries.
Verdict check(const ExpectContext& context, const step::ExpectNotSent& expect) {
    for (const auto* entry : eventsSince(context.log, context.windows.sent, "message sent")) {
        if (fieldOf(*entry, "name") == expect.name) {
            std::string params = describeParams(paramsOf(*entry));
            return "sent at " + formatNumber(entry->time) + " s in " + entry->scene + params;
        }
    }
    return std::nullopt;
}

Verdict check(const ExpectContext& context, const step::ExpectSetting& expect) {
    const auto& values = context.device.engine().settings().all();
    auto found = values.find(expect.key);
    if (expect.absent) {
        // Both branches are spelled as Verdict because nullopt and a string have no common type
        // for the conditional operator.
        return found == values.end()
                   ? Verdict{}
                   : Verdict{"'" + expect.key + "' is stored: " + engine::describe(found->second)};
    }
    if (found == values.end()) {
        return "'" + expect.key + "' is not stored";
    }
    return compareSetting(found->second, expect.value);
}

Verdict check(const ExpectContext& context, const step::ExpectProperty& expect) {
    // "." stands for the device's layer itself; other paths are looked up as nodes.
    const engine::Node* node =
        expect.path == "." ? context.device.layer() : context.device.node(expect.path);
    if (!node) {
        return noSuchNode(context.device.scene(), expect.path);
    }
    // Must come before numericProperty, which would give 0 for a picture.
    if (expect.property == step::Property::Picture) {
        return checkPicture(*node, expect);
    }
    double actual = numericProperty(*node, expect.property);
    // Visibility is compared exactly, ignoring any tolerance, and is reported in words instead of
    // as 1 or 0.
    if (expect.property == step::Property::Visible) {
        return actual == expect.number ? Verdict{}
                                       : Verdict{node->visible() ? "visible" : "hidden"};
    }
    if (near(actual, expect.number, expect.tolerance)) {
        return std::nullopt;
    }
    return std::string(propertyName(expect.property)) + " is " + formatNumber(actual);
}

// Works as `expect sent` does but on its own window, so the order of sounds relative to messages
// is not checked.
Verdict check(const ExpectContext& context, const step::ExpectSound& expect) {
    auto started = eventsSince(context.log, context.windows.sound, "effect started");
    for (const auto* entry : started) {
        if (fieldOf(*entry, "file") == expect.file) {
            moveAfter(context.windows.sound, context.log, entry);
            return std::nullopt;
        }
    }
    return "effects started instead: " + listFiles(started, "file");
}

// Asks what is playing now instead of reading the log, so music that has since been replaced does
// not count.
Verdict check(const ExpectContext& context, const step::ExpectMusic& expect) {
    std::optional<std::string> playing = context.device.engine().audio().music();
    if (playing == expect.file) {
        return std::nullopt;
    }
    return "the music is " + playing.value_or("none");
}

Verdict check(const ExpectContext& context, const step::ExpectVolume& expect) {
    double volume = context.device.engine().audio().musicVolume();
    // No tolerance is passed, so the volume must be within the default thousandth.
    if (near(volume, expect.volume, std::nullopt)) {
        return std::nullopt;
    }
    return "the music volume is " + formatNumber(volume);
}

Verdict check(const ExpectContext& context, const step::ExpectPhoto&) {
    auto written = eventsSince(context.log, context.windows.photo, "photo written");
    for (const auto* entry : written) {
        // The event alone is not enough: the file must also still exist when the check runs.
        // Entries that fail either test are passed over, so a failed capture followed by a good
        // one satisfies the expectation.
        if (isTrue(fieldOf(*entry, "ok")) && std::filesystem::exists(fieldOf(*entry, "path"))) {
            moveAfter(context.windows.photo, context.log, entry);
            return std::nullopt;
        }
    }
    // Tells apart a window with no capture event at all from one whose captures left no usable
    // file.
    return written.empty() ? "no photo was written"
                           : "the capture failed: " + listFiles(written, "path");
}

}  // namespace orvelle
