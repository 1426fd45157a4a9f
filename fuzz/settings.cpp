// The stored-settings file: what the reader takes, a store opened on it holds, and a write
// keeps.
#include <fstream>

#include "FuzzSupport.hpp"
#include "engine/store/Settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = fuzzing::scratchFolder("settings");
    const std::string_view text = fuzzing::textOf(data, size);
    auto read = engine::readSettingsText(text);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / engine::Settings::kFileName, std::ios::binary) << text;

    bool reported = false;
    engine::Settings store(folder, [&reported](std::string_view) { reported = true; });
    const auto* values = std::get_if<engine::SettingValues>(&read);
    // A file the reader takes is the store's whole content; any other is set aside.
    fuzzing::require(values ? !reported && store.all() == *values
                            : reported && store.all().empty());
    store.setInt("written", 1);
    engine::Settings reopened(folder, nullptr);
    fuzzing::require(reopened.all() == store.all());
    return 0;
}
