#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace host {

// A node that a layout's first animation starts from somewhere else than its node tree puts
// it. The tree is what shows while the scene fades in; the node jumps (or pops in, or
// vanishes) when the animation starts.
struct PoseMismatch {
    std::string layout;     // the layout file whose timeline it is
    std::string placedIn;   // "" for a layout on its own, else "OUTER at PATH" (outermost first)
    std::string node;       // path below the layout's root, "." for the root itself
    std::string animation;  // the layout's first animation
    int frame = 0;          // its first frame
    std::string property;   // "visible", "pos", "scale" or "opacity"
    std::string tree;       // the value the node tree gives
    std::string start;      // the value at the animation's first frame

    // "layout L (in OUTER at PATH), node N: animation A starts (frame F) with P = X, the node
    // tree has Y"
    std::string describe() const;
};

// Checks every layout file of the package where it is shown: a layout no other layout names
// on its own, each other one inside every layout that names it. A layout's first animation is
// the one that starts at the lowest frame; a layout without animations is not checked.
std::vector<PoseMismatch> entryPoseMismatches(engine::Engine& engine);

}  // namespace host
