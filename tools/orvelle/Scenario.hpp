#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Geometry.hpp"

// A scenario is a list of steps, one a line: what a player and the host do to the game, and
// what they expect to see. The parser turns text into these; the runner plays them.
namespace orvelle {

// Message parameters by name; the same type the stand-in host takes.
using Params = std::map<std::string, std::string>;

// A point in design space, or a node path in the running scene ("bg/lock"), touched at its
// centre or at an offset from it ("bg/lock@-3.5,2": as a recording names where it was touched).
using Target = std::variant<engine::Vec2, std::string>;

struct NodeTarget {
    std::string path{};
    engine::Vec2 offset{};
    bool offsetValid = true;  // false: the text after '@' is no x,y
};
NodeTarget splitNodeTarget(std::string_view text);

// A rectangle of the screen's picture in pixels, from its top left corner.
struct PixelRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRegion&) const = default;
};

namespace step {
struct Launch {
    bool operator==(const Launch&) const = default;
};
struct Wait {
    double seconds = 0;
    bool operator==(const Wait&) const = default;
};
struct UntilScene {
    std::string scene{};
    double within = 30;
    bool operator==(const UntilScene&) const = default;
};
// A node target must be reachable by a touch; `within` waits up to that long for it to be.
struct Tap {
    Target target{};
    std::optional<double> within{};
    bool operator==(const Tap&) const = default;
};
struct Down {
    Target target{};
    std::optional<double> within{};
    bool operator==(const Down&) const = default;
};
struct Move {
    Target target{};
    bool operator==(const Move&) const = default;
};
struct Up {
    bool operator==(const Up&) const = default;
};
struct Cancel {
    bool operator==(const Cancel&) const = default;
};
struct Drag {
    Target from{};
    Target to{};
    int moves = 10;
    bool operator==(const Drag&) const = default;
};
struct Rub {
    Target from{};
    Target to{};
    int moves = 1;
    bool operator==(const Rub&) const = default;
};
struct HostMessage {
    std::string name{};
    Params params{};
    bool operator==(const HostMessage&) const = default;
};
struct HostRaw {
    std::string text{};
    bool operator==(const HostRaw&) const = default;
};
// The stand-in host stops answering `message` on its own (no delay), or answers after a delay.
struct Answer {
    std::string message{};
    std::optional<double> after{};
    bool operator==(const Answer&) const = default;
};
struct Back {
    bool operator==(const Back&) const = default;
};
struct Background {
    bool operator==(const Background&) const = default;
};
struct Foreground {
    bool operator==(const Foreground&) const = default;
};
// Prints the running scene's node tree, or the subtree at `path`.
struct Nodes {
    std::optional<std::string> path{};
    bool operator==(const Nodes&) const = default;
};
// Writes the screen as it stands to `file` (relative to the run's folder).
struct Screenshot {
    std::string file{};
    bool operator==(const Screenshot&) const = default;
};

// Before the launch: stores a setting (true/false a flag, an integer a number, else text), or
// removes every stored one, so that a scenario starts from the data it says.
struct Setting {
    std::string key{};
    std::string value{};
    bool operator==(const Setting&) const = default;
};
struct ClearSettings {
    bool operator==(const ClearSettings&) const = default;
};

struct ExpectScene {
    std::string scene{};
    bool operator==(const ExpectScene&) const = default;
};
struct ExpectSent {
    std::string name{};
    Params params{};
    bool operator==(const ExpectSent&) const = default;
};
struct ExpectNotSent {
    std::string name{};
    bool operator==(const ExpectNotSent&) const = default;
};
struct ExpectSetting {
    std::string key{};
    std::string value{};
    bool absent = false;  // `expect setting KEY absent`: the key is not stored at all
    bool operator==(const ExpectSetting&) const = default;
};
enum class Property { Visible, Opacity, X, Y, ScaleX, ScaleY, Picture };
struct ExpectProperty {
    Property property = Property::Visible;
    std::string path{};  // "." is the scene's layer
    std::string text{};  // the value as written, for messages and `picture`
    double number = 0;   // `visible`: 1 or 0; numeric properties: the value
    std::optional<double> tolerance{};
    bool operator==(const ExpectProperty&) const = default;
};
struct ExpectSound {
    std::string file{};
    bool operator==(const ExpectSound&) const = default;
};
struct ExpectMusic {
    std::optional<std::string> file{};  // empty: no music playing
    bool operator==(const ExpectMusic&) const = default;
};
struct ExpectVolume {
    double volume = 0;
    bool operator==(const ExpectVolume&) const = default;
};
struct ExpectPhoto {
    bool operator==(const ExpectPhoto&) const = default;
};
// The screen matches a stored picture (relative to the scenario's folder), each channel within
// `tolerance`, inside `region` when given.
struct ExpectScreenshot {
    std::string file{};
    int tolerance = 0;
    std::optional<PixelRegion> region{};
    bool operator==(const ExpectScreenshot&) const = default;
};
}  // namespace step

using Action =
    std::variant<step::Launch, step::Wait, step::UntilScene, step::Tap, step::Down, step::Move,
                 step::Up, step::Cancel, step::Drag, step::Rub, step::HostMessage, step::HostRaw,
                 step::Answer, step::Back, step::Background, step::Foreground, step::Nodes,
                 step::Screenshot, step::Setting, step::ClearSettings, step::ExpectScene,
                 step::ExpectSent, step::ExpectNotSent, step::ExpectSetting, step::ExpectProperty,
                 step::ExpectSound, step::ExpectMusic, step::ExpectVolume, step::ExpectPhoto,
                 step::ExpectScreenshot>;

struct Step {
    int line = 0;
    std::string source{};  // the line as written, without its comment
    Action action{};
    bool operator==(const Step&) const = default;
};

struct Scenario {
    std::string file{};
    std::vector<Step> steps{};
    bool operator==(const Scenario&) const = default;
};

// What made a scenario unreadable, with where.
struct ParseError {
    std::string file{};
    int line = 0;
    std::string message{};

    // "file:line: message", or "file: message" for the file as a whole (line 0).
    std::string describe() const;
};

// The property as a scenario names it ("scaleX").
const char* propertyName(step::Property property);

}  // namespace orvelle
