/*
 * Sums up the frame times gathered while the window ran as one printed line. The three lists run
 * in parallel, one entry a frame at the same index, and whole-frame times are formed by adding
 * across them.
 */
#include "window/FrameTimes.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace orvelle {

namespace {

double mean(const std::vector<double>& times) {
    double sum = 0;
    for (double t : times) {
        sum += t;
    }
    return times.empty() ? 0 : sum / static_cast<double>(times.size());
}
// Takes the list by value because it sorts it. The index is rounded down: for 10 times and a share
// of 0.95, 0.95 * 9 = 8.55 picks index 8, while a share of 1.0 picks the last, the longest.
double percentile(std::vector<double> times, double share) {
    if (times.empty()) {
        return 0;
    }
    std::sort(times.begin(), times.end());
    return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
}

}  // namespace

void FrameTimes::print(std::ostream& err, engine::Size screen, const std::string& renderer) const {
    // `render` sets the count, so the other two lists must be at least as long.
    std::vector<double> whole(render.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        whole[i] = render[i] + upload[i] + present[i];
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "window: %zu frames at %.0fx%.0f (SDL renderer %s): render %.2f ms, upload "
                  "%.2f ms, present "
                  "%.2f ms on average; a whole frame %.2f ms on average, %.2f ms at the 95th "
                  "percentile, %.2f ms at most\n",
                  whole.size(), screen.width, screen.height, renderer.c_str(), mean(render),
                  mean(upload), mean(present), mean(whole), percentile(whole, 0.95),
                  percentile(whole, 1.0));
    err << line;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace orvelle
