#include "host/EntryPoses.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr double kEpsilon = 1e-6;

// One layout's timeline where it is shown.
struct Placement {
    const engine::Node& node;  // the layout's root as placed (its line's attributes applied)
    std::string file;          // the name the layout was given by
    std::string placedIn;
};

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string pair(double x, double y) {
    return number(x) + "," + number(y);
}

bool near(double a, double b) {
    return std::abs(a - b) < kEpsilon;
}

// The package's layout files, as paths below the package root.
std::vector<std::string> layoutFiles(const fs::path& root) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".csb") {
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const engine::TimelineAnimation* firstAnimation(const engine::TimelineData& data) {
    const auto first =
        std::min_element(data.animations.begin(), data.animations.end(),
                         [](const auto& a, const auto& b) { return a.start < b.start; });
    return first == data.animations.end() ? nullptr : &*first;
}

// The properties a timeline sets that differ between the tree and the posed copy.
void compare(const engine::Node& tree, const engine::Node& posed, PoseMismatch base,
             std::vector<PoseMismatch>& out) {
    auto differ = [&](const char* property, std::string treeValue, std::string startValue) {
        base.property = property;
        base.tree = std::move(treeValue);
        base.start = std::move(startValue);
        out.push_back(base);
    };
    if (tree.visible() != posed.visible()) {
        differ("visible", tree.visible() ? "1" : "0", posed.visible() ? "1" : "0");
    }
    if (!near(tree.position().x, posed.position().x) ||
        !near(tree.position().y, posed.position().y)) {
        differ("pos", pair(tree.position().x, tree.position().y),
               pair(posed.position().x, posed.position().y));
    }
    if (!near(tree.scaleX(), posed.scaleX()) || !near(tree.scaleY(), posed.scaleY())) {
        auto scale = [](const engine::Node& n) {
            return near(n.scaleX(), n.scaleY()) ? number(n.scaleX()) : pair(n.scaleX(), n.scaleY());
        };
        differ("scale", scale(tree), scale(posed));
    }
    if (tree.opacity() != posed.opacity()) {
        differ("opacity", std::to_string(tree.opacity()), std::to_string(posed.opacity()));
    }
}

// Shows the first frame of the layout's first animation on a copy of the placed tree and
// compares every node the timeline keys.
void checkTimeline(engine::Engine& engine, const Placement& at, std::vector<PoseMismatch>& out) {
    std::unique_ptr<engine::Timeline> timeline = engine.layouts().timeline(at.file);
    const engine::TimelineData& data = timeline->data();
    const engine::TimelineAnimation* first = firstAnimation(data);
    if (!first) {
        return;
    }
    const std::unique_ptr<engine::Node> posed = at.node.clone();
    timeline->attach(*posed);
    timeline->holdAt(first->start);
    for (const engine::TimelineTrack& track : data.tracks) {
        const engine::Node* tree = at.node.findPath(track.path);
        const engine::Node* moved = posed->findPath(track.path);
        if (!tree || !moved) {
            continue;  // attach() has reported it
        }
        compare(*tree, *moved,
                {.layout = at.file,
                 .placedIn = at.placedIn,
                 .node = track.path.empty() ? "." : track.path,
                 .animation = first->name,
                 .frame = first->start,
                 .property = {},
                 .tree = {},
                 .start = {}},
                out);
    }
    timeline.reset();
}

// The layout's own timeline, then those of the layouts inside it, each where it stands.
void checkPlaced(engine::Engine& engine, const Placement& at, std::vector<std::string>& open,
                 std::vector<PoseMismatch>& out) {
    if (std::find(open.begin(), open.end(), at.file) != open.end()) {
        return;  // a layout that includes itself is cut there
    }
    open.push_back(at.file);
    checkTimeline(engine, at, out);
    for (const engine::Layouts::Nested& nested : engine.layouts().nestedIn(at.file)) {
        if (const engine::Node* inner = at.node.findPath(nested.path)) {
            const std::string here = at.file + " at " + nested.path;
            checkPlaced(
                engine,
                {*inner, nested.file, at.placedIn.empty() ? here : at.placedIn + ", " + here}, open,
                out);
        }
    }
    open.pop_back();
}

}  // namespace

std::string PoseMismatch::describe() const {
    std::string text = "layout " + layout;
    if (!placedIn.empty()) {
        text += " (in " + placedIn + ")";
    }
    return text + ", node " + node + ": animation " + animation + " starts (frame " +
           std::to_string(frame) + ") with " + property + " = " + start + ", the node tree has " +
           tree;
}

std::vector<PoseMismatch> entryPoseMismatches(engine::Engine& engine) {
    const engine::Files& files = engine.files();
    const std::vector<std::string> all = layoutFiles(files.packageRoot());
    std::set<std::string> named;  // files another layout names, as resolved
    for (const std::string& file : all) {
        for (const engine::Layouts::Nested& nested : engine.layouts().nestedIn(file)) {
            auto resolved = files.resolve(
                nested.file, [&files](const std::string& c) { return files.hasFile(c); });
            // A layout that names itself is cut there; it is still shown on its own.
            if (resolved && *resolved != file) {
                named.insert(*resolved);
            }
        }
    }
    std::vector<PoseMismatch> found;
    for (const std::string& file : all) {
        if (named.count(file) == 0) {
            const std::unique_ptr<engine::Node> root = engine.layouts().instance(file);
            std::vector<std::string> open;
            checkPlaced(engine, {*root, file, ""}, open, found);
        }
    }
    return found;
}

}  // namespace host
