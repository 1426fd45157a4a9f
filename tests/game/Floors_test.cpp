// The game's floors: every include points down (services, routes, kit, shell and activities,
// app), no activity includes another, and no file reaches itself through its includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Built with a ".." step and left unnormalised; fs::relative in readIncludes resolves it, so the
// graph's keys hold no trace of it.
const fs::path kGame = fs::path(ORVELLE_PACKAGE_DIR) / ".." / "game";

// The floor of a folder of game/, lowest first; shell and the activities share one.
int floorOf(const std::string& folder) {
    static const std::map<std::string, int> floors = {
        {"services", 0}, {"routes", 1}, {"kit", 2}, {"shell", 3}, {"activities", 3}, {"app", 4}};
    // A folder missing from the table, or an empty name, gives -1, below the lowest floor, so the
    // caller can tell it from services at 0.
    const auto found = floors.find(folder);
    return found == floors.end() ? -1 : found->second;
}

// A game file as its includes name it ("kit/Wardrobe.hpp"), with the game files it includes.
using IncludeGraph = std::map<std::string, std::vector<std::string>>;

IncludeGraph readIncludes() {
    // Captures the text between the quotes. Includes in angle brackets don't match, nor does a
    // line that opens with a comment mark.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    IncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") {
            continue;
        }
        // Indexing the graph adds the file even when it includes nothing, so graph.size() counts
        // the files read. The generic form uses forward slashes, as the include lines do, so keys
        // and included names compare equal.
        std::vector<std::string>& includes =
            graph[fs::relative(entry.path(), kGame).generic_string()];
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            // Keeps just the names that exist under kGame, which drops the engine's headers.
            if (std::regex_search(line, match, include) && fs::exists(kGame / match[1].str())) {
                includes.push_back(match[1].str());
            }
        }
    }
    return graph;
}

std::string part(const std::string& path, std::size_t index) {
    // For "activities/bride-dress-up/A.hpp", index 0 gives "activities" and index 1
    // "bride-dress-up"; an index past the end gives an empty string.
    std::vector<std::string> parts;
    for (const auto& piece : fs::path(path)) {
        parts.push_back(piece.string());
    }
    return index < parts.size() ? parts[index] : std::string();
}

TEST(GameFloors, EveryIncludePointsDownOrAlongItsFloor) {
    const IncludeGraph graph = readIncludes();
    // With an empty graph the loops below would check nothing and the test would pass.
    ASSERT_GT(graph.size(), 50u) << "the game's sources were not found at " << kGame;
    for (const auto& [file, includes] : graph) {
        const std::string from = part(file, 0);
        ASSERT_GE(floorOf(from), 0) << file << " is in a folder of no floor";
        for (const std::string& included : includes) {
            const std::string to = part(included, 0);
            EXPECT_LE(floorOf(to), floorOf(from)) << file << " includes " << included;
            // Shell and activities are both on floor 3, so an include between them gets past the
            // check above and is caught here.
            if (floorOf(to) == floorOf(from) && from != to) {
                ADD_FAILURE() << file << " includes " << included << " on its own floor";
            }
            if (from == "activities" && to == "activities") {
                EXPECT_EQ(part(file, 1), part(included, 1))
                    << file << " includes another activity's " << included;
            }
        }
    }
}

// Depth-first search; a file met again while its own includes are being walked closes a circle.
bool reachesACircle(const IncludeGraph& graph, const std::string& file,
                    std::set<std::string>& walking, std::set<std::string>& done,
                    std::string& circle) {
    if (done.contains(file)) {
        return false;
    }
    // With A including B and B including A, the second visit to A fails to insert, and A is
    // reported.
    if (!walking.insert(file).second) {
        circle = file;
        return true;
    }
    const auto found = graph.find(file);
    if (found != graph.end()) {
        for (const std::string& included : found->second) {
            if (reachesACircle(graph, included, walking, done, circle)) {
                return true;
            }
        }
    }
    walking.erase(file);
    // Once finished without a circle, a file reached again by another path returns at once.
    done.insert(file);
    return false;
}

TEST(GameFloors, NoFileReachesItselfThroughItsIncludes) {
    const IncludeGraph graph = readIncludes();
    // Shared by all the starting files, so no file's includes are walked twice.
    std::set<std::string> walking;
    std::set<std::string> done;
    for (const auto& entry : graph) {
        std::string circle;
        EXPECT_FALSE(reachesACircle(graph, entry.first, walking, done, circle))
            << "a circle of includes through " << circle;
    }
}

}  // namespace
