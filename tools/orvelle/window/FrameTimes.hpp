#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace orvelle {

// Milliseconds each part of the window's frames took (render, upload, present), for --stats.
struct FrameTimes {
    std::vector<double> render, upload, present;

    // One line: the averages of each part, and of whole frames also the 95th percentile and
    // the longest.
    void print(std::ostream& err, engine::Size screen, const std::string& renderer) const;
};

// Milliseconds from `start` to now.
double millisecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace orvelle
