#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/store/Settings.hpp"
#include "engine/support/ChildProcess.hpp"
#include "engine/support/TempFolder.hpp"

// A writer killed with SIGKILL at random moments: after each kill the store file loads and
// holds exactly what one of the writes left, every key its old or its new value.
namespace {

namespace fs = std::filesystem;
using engine::Settings;

constexpr int kIntKeys = 8;
// A longer text makes each write take a while, so that kills land inside writes too.
constexpr std::size_t kFiller = 8192;

std::string intKey(int k) {
    return "key" + std::to_string(k);
}

std::string textFor(int round) {
    return std::to_string(round) + ":" + std::string(kFiller, static_cast<char>('a' + round % 26));
}

// The rounds the keys hold, in the order the writer writes them; 0 for a key not written.
using Rounds = std::vector<int>;

// Writes round after round, each key in turn, until it is killed.
[[noreturn]] void writeForever(const fs::path& folder, int firstRound) {
    Settings settings(folder, nullptr);
    for (int round = firstRound;; ++round) {
        for (int k = 0; k < kIntKeys; ++k) {
            settings.setInt(intKey(k), round);
        }
        settings.setString("text", textFor(round));
    }
}

// The rounds the file holds, or why it is not one the writer could have left.
std::variant<Rounds, std::string> roundsIn(const fs::path& file) {
    const auto text = engine::readWholeFile(file);
    if (!text) {
        return std::string("the file cannot be read");
    }
    auto read = engine::readSettingsText(*text);
    if (auto* reason = std::get_if<std::string>(&read)) {
        return "the file does not load: " + *reason;
    }
    const auto& values = std::get<engine::SettingValues>(read);
    Rounds rounds;
    for (int k = 0; k < kIntKeys; ++k) {
        auto found = values.find(intKey(k));
        rounds.push_back(found == values.end() ? 0 : std::get<int>(found->second));
    }
    auto found = values.find("text");
    const std::string stored = found == values.end() ? "" : std::get<std::string>(found->second);
    const int round = stored.empty() ? 0 : std::stoi(stored);
    if (!stored.empty() && stored != textFor(round)) {
        return "the text of round " + std::to_string(round) + " is not the one written";
    }
    rounds.push_back(round);
    return rounds;
}

// Whether `now` is what some write of a writer that started at `first` over `old` left: the
// keys written so far hold the latest round, the rest the round before (or their old value).
bool leftByOneWrite(const Rounds& old, const Rounds& now, int first) {
    if (now == old) {
        return true;
    }
    const int round = now.front();
    if (round < first) {
        return false;
    }
    std::size_t written = 0;
    while (written < now.size() && now[written] == round) {
        ++written;
    }
    for (std::size_t k = written; k < now.size(); ++k) {
        if (now[k] != (round > first ? round - 1 : old[k])) {
            return false;
        }
    }
    return true;
}

int killsToRun() {
    const char* asked = std::getenv("ORVELLE_KILLS");
    return asked ? std::atoi(asked) : 300;
}

TEST(SettingsKill, EveryKillLeavesAFileThatLoadsWithEachKeyOldOrNew) {
    enginetest::TempFolder folder{"orvelle-kill"};
    const fs::path file = folder.path() / Settings::kFileName;
    std::mt19937 random(16);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    Rounds old(kIntKeys + 1, 0);
    int changed = 0;  // kills after which the file held something new
    const int kills = killsToRun();
    for (int kill = 0; kill < kills; ++kill) {
        const int first = *std::max_element(old.begin(), old.end()) + 1;
        ASSERT_TRUE(enginetest::killedAfter(std::chrono::microseconds(delayMicros(random)),
                                            [&] { writeForever(folder.path(), first); }))
            << "the writer ended on its own at kill " << kill;

        std::error_code ec;
        if (!fs::exists(file, ec)) {
            ASSERT_EQ(old, Rounds(kIntKeys + 1, 0)) << "the file vanished at kill " << kill;
            continue;
        }
        auto now = roundsIn(file);
        ASSERT_TRUE(std::holds_alternative<Rounds>(now))
            << "kill " << kill << ": " << std::get<std::string>(now);
        const Rounds& rounds = std::get<Rounds>(now);
        ASSERT_TRUE(leftByOneWrite(old, rounds, first)) << "kill " << kill;
        changed += rounds != old ? 1 : 0;
        old = rounds;
    }
    std::vector<std::string> reports;
    Settings reopened(folder.path(), [&](std::string_view line) { reports.emplace_back(line); });
    EXPECT_TRUE(reports.empty()) << reports.front();
    // Some kills must have found the writer at work, or nothing was tested.
    EXPECT_GT(changed, 0);
    std::cout << kills << " kills, " << changed << " after a change of the file, last round "
              << old.front() << '\n';
}

}  // namespace
