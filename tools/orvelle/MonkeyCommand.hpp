#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "Monkey.hpp"

namespace orvelle {

struct MonkeyArguments {
    MonkeyOptions options{};
    std::string package{};
    std::string data{};
    std::string scenario{};
};

// `orvelle monkey` and its options.
CLI::App* addMonkey(CLI::App& app, MonkeyArguments& args);

// Runs the monkey on this game.
int runMonkeyCommand(MonkeyArguments& args);

}  // namespace orvelle
