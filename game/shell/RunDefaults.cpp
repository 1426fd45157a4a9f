/*
 * Holds two tables of stored values and writes one of them to the settings per call, entry by
 * entry from top to bottom. Each write replaces what an earlier run left under that key, while
 * keys outside the table keep their values.
 */
#include "shell/RunDefaults.hpp"

#include <string_view>
#include <variant>

#include "engine/store/Settings.hpp"
#include "services/SettingKeys.hpp"

namespace rundefaults {

namespace {

// The type held in value picks the setter in writeAll: {keys::load, 5} goes through setInt,
// {keys::scaleY, false} through setBool. Writing 0 for false would therefore store an int.
struct Default {
    std::string_view key;
    std::variant<bool, int, std::string_view> value;
};

// "NULL": nothing downloaded yet.
constexpr std::string_view kNothing = "NULL";

constexpr Default kStartUp[] = {
    {keys::scaleY, false},
    {keys::adData, 0},
    {keys::soundState, true},
    {keys::touchState, true},
    {keys::bannerAllowed, false},
    {keys::useCase, 2},
    {keys::load, 5},
    {keys::show, 1},
};

constexpr Default kSplash[] = {
    {keys::rulesMetaResponce, kNothing},
    {keys::rulesExitMetaResponce, kNothing},
    {keys::exitImagePath, kNothing},
    {keys::adImagePath, kNothing},
    {keys::newImagePath, kNothing},
    {keys::laodingImages, true},
    {keys::downloadAdImageComplete, false},
    {keys::downloadExitImageComplete, false},
    {keys::downloadThumbImageComplete, false},
    {keys::status, false},
};

template <std::size_t N>
void writeAll(engine::Settings& settings, const Default (&table)[N]) {
    for (const Default& entry : table) {
        if (const bool* flag = std::get_if<bool>(&entry.value)) {
            settings.setBool(entry.key, *flag);
        } else if (const int* number = std::get_if<int>(&entry.value)) {
            settings.setInt(entry.key, *number);
        } else {
            // The last alternative left is string_view; a new type in the variant needs its own
            // branch, or std::get throws here.
            settings.setString(entry.key, std::string(std::get<std::string_view>(entry.value)));
        }
    }
}

}  // namespace

void writeStartUp(engine::Settings& settings) {
    writeAll(settings, kStartUp);
}

void writeSplash(engine::Settings& settings) {
    writeAll(settings, kSplash);
}

}  // namespace rundefaults
