// The fuzzers' own driver, for compilers without libFuzzer: plays every file of the corpus
// folders, then a bounded number of seeded mutations of them (bytes flipped, inserted and
// cut, dictionary tokens put in, pieces of two inputs joined), through the same entry point.
//   fuzz_NAME [-runs=N] [-seed=S] [-dict=FILE] CORPUS_DIR...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MonkeyChance.hpp"

// Feeds the fuzzer's entry point from memory, without coverage feedback. main collects tokens and
// corpus inputs, plays each input unchanged, then starts every run from a randomly picked one and
// alters it with mutate. All random choices come from one Chance, so the same build repeats a run
// given the same seed, files and run count. A failed check aborts the process, so the closing line
// is printed only when the inputs got through.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Input = std::string;

Input fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty or unopened file inserts nothing and only sets the stream's fail bit, so the result
    // is an empty input.
    text << in.rdbuf();
    return text.str();
}

// A dictionary line `name="value"`, with \\, \" and \xNN inside the quotes.
std::optional<Input> dictionaryToken(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    // A lone quote makes open equal close and is refused, while an empty pair of quotes gives an
    // empty token.
    if (line.empty() || line.front() == '#' || open == std::string::npos || close <= open) {
        return std::nullopt;
    }
    Input token;
    for (std::size_t i = open + 1; i < close; ++i) {
        // Both hex digits must stand before the closing quote. For \x41 the token gains byte 65,
        // and i moves 3 here and 1 in the loop, past all four characters.
        if (line[i] == '\\' && i + 1 < close && line[i + 1] == 'x' && i + 3 < close) {
            token += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (line[i] == '\\' && i + 1 < close) {
            token += line[++i];
        } else {
            token += line[i];
        }
    }
    return token;
}

std::vector<Input> dictionary(const fs::path& file) {
    std::vector<Input> tokens;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (auto token = dictionaryToken(line)) {
            tokens.push_back(std::move(*token));
        }
    }
    return tokens;
}

void mutate(Input& input, orvelle::Chance& chance, const std::vector<Input>& corpus,
            const std::vector<Input>& tokens) {
    // at(0) picks an existing byte, so its callers check for an empty input first; at(1) may also
    // pick the end.
    const auto at = [&](std::size_t extra) { return chance.below(input.size() + extra); };
    switch (chance.below(6)) {
        case 0:
            if (!input.empty()) {
                input[at(0)] ^= static_cast<char>(1 << chance.below(8));
            }
            break;
        case 1:
            input.insert(at(1), 1, static_cast<char>(chance.below(256)));
            break;
        case 2:
            if (!input.empty()) {
                const std::size_t from = at(0);
                // The cut stays inside the input: with 20 bytes and from at 15, five are left, so
                // one to five go.
                input.erase(from, 1 + chance.below(std::min<std::size_t>(16, input.size() - from)));
            }
            break;
        case 3:
            if (!tokens.empty()) {
                input.insert(at(1), tokens[chance.below(tokens.size())]);
            }
            break;
        case 4: {
            const Input& other = corpus[chance.below(corpus.size())];
            input = input.substr(0, at(1)) + other.substr(chance.below(other.size() + 1));
            break;
        }
        default:
            if (!input.empty()) {
                const std::size_t from = at(0);
                // substr clips the length at the input's end and returns a copy, so the insertion
                // cannot disturb its own source.
                input.insert(at(1), input.substr(from, 1 + chance.below(32)));
            }
    }
}

void play(const Input& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = 0;
    std::uint64_t seed = 1;
    std::vector<Input> tokens;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("-runs=")) {
            runs = std::stoll(arg.substr(6));
        } else if (arg.starts_with("-seed=")) {
            seed = std::stoull(arg.substr(6));
        } else if (arg.starts_with("-dict=")) {
            tokens = dictionary(arg.substr(6));
        } else if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg)) {
                corpus.push_back(fileText(entry.path()));
            }
        } else {
            corpus.push_back(fileText(arg));
        }
    }
    // The draws below need at least one input to pick from.
    if (corpus.empty()) {
        corpus.emplace_back();
    }
    // Directory order is unspecified; sorting lets a seed pick the same inputs each time.
    std::sort(corpus.begin(), corpus.end());
    for (const Input& input : corpus) {
        play(input);
    }
    orvelle::Chance chance(seed);
    for (long long run = 0; run < runs; ++run) {
        Input input = corpus[chance.below(corpus.size())];
        for (std::uint64_t n = 1 + chance.below(4); n > 0; --n) {
            mutate(input, chance, corpus, tokens);
        }
        play(input);
    }
    std::cout << "played " << corpus.size() << " corpus inputs and " << runs
              << " mutations of them\n";
    return 0;
}
