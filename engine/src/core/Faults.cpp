/*
 * Words packaging faults and reports each distinct one once, keeping the list that later reports
 * are compared with.
 */
#include "engine/core/Faults.hpp"

#include <algorithm>

#include "engine/core/Platform.hpp"

namespace engine {

std::string Fault::describe() const {
    std::string text = kind + " \"" + what + "\"";
    text += detail.empty() ? " is missing" : " cannot be used: " + detail;
    text += "; looked in: " + (lookedIn.empty() ? std::string("(nowhere)") : lookedIn);
    text += "; asked by scene: " + (scene.empty() ? std::string("(none)") : scene);
    return text;
}

void Faults::report(Fault fault) {
    // Scene and detail are not compared: a second scene asking for the same missing file adds
    // nothing, and the stored fault keeps the first scene.
    const bool known = std::any_of(faults_.begin(), faults_.end(), [&fault](const Fault& seen) {
        return seen.kind == fault.kind && seen.what == fault.what &&
               seen.lookedIn == fault.lookedIn;
    });
    if (known) {
        return;
    }
    platform_.reportError("packaging fault: " + fault.describe());
    faults_.push_back(std::move(fault));
}

}  // namespace engine
