#include "engine/store/Settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/Files.hpp"
#include "engine/store/FileReplacement.hpp"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kAsideSuffix = ".corrupt";

std::optional<SettingValue> valueFromJson(const Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number_unsigned()) {
        const auto number = json.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (json.is_number_integer()) {
        const auto number = json.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    return std::nullopt;
}

// Whether the file's serialiser can write `text`: it takes valid UTF-8 only, so asking it is
// the one test that agrees with it.
bool serialisable(std::string_view text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// A key or text as a report can show it, whatever its bytes.
std::string shownText(std::string_view text) {
    return Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
}

Json jsonFromValue(const SettingValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// Writes all of `text` to a new file. No sync to the disk: a sync per write costs about a
// millisecond, and the game writes dozens of keys while it starts.
bool writeWhole(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        ok = n > 0;
        written += ok ? static_cast<std::size_t>(n) : 0;
    }
    return ::close(fd) == 0 && ok;
}

// "settings.json.corrupt", else the first free "settings.json.corrupt.N".
fs::path freeAsideName(const fs::path& file) {
    fs::path aside = file;
    aside += kAsideSuffix;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) {
        aside = file;
        aside += std::string(kAsideSuffix) + "." + std::to_string(n);
    }
    return aside;
}

}  // namespace

std::variant<SettingValues, std::string> readSettingsText(std::string_view text) {
    const Json store = Json::parse(text, nullptr, false);
    if (store.is_discarded()) {
        return std::string("it is not JSON");
    }
    if (!store.is_object()) {
        return std::string("it is not a JSON object");
    }
    SettingValues values;
    for (const auto& [key, json] : store.items()) {
        std::optional<SettingValue> value = valueFromJson(json);
        if (!value) {
            return "the value of \"" + key + "\" is not a boolean, an integer or a string";
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

Settings::Settings(fs::path folder, Report report, Report misuse)
    : folder_(std::move(folder)),
      report_(std::move(report)),
      misuse_(misuse ? std::move(misuse) : report_) {
    loadFile();
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const bool* value = std::get_if<bool>(&found->second);
    return value ? *value : fallback;
}

int Settings::getInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string Settings::getString(std::string_view key, std::string fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

bool Settings::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::set(std::string_view key, SettingValue value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!serialisable(key) || (text && !serialisable(*text))) {
        // Kept in memory, it would make every later write of the file fail.
        if (misuse_) {
            misuse_("settings: the write of " + shownText(key) +
                    (text ? " = " + shownText(*text) : "") + " is refused: " +
                    (serialisable(key) ? "the value" : "the key") + " is not valid UTF-8");
        }
        return;
    }
    if (key.empty() && report_) {
        report_("settings: a value was written under an empty key; it is stored all the same");
    }
    const auto old = values_.find(key);
    // Rewriting a value the file already holds would only cost a file replacement.
    const bool fileCurrent = lastWriteOk_ && old != values_.end() && old->second == value;
    auto [slot, inserted] = values_.insert_or_assign(std::string(key), std::move(value));
    if (!fileCurrent) {
        lastWriteOk_ = saveFile();
    }
    if (!lastWriteOk_ && !writeFailureReported_) {
        writeFailureReported_ = true;
        if (report_) {
            report_("settings: cannot write " + file().string() +
                    "; the value is kept in memory and the file keeps its last good state");
        }
    }
    if (observer_) {
        observer_(slot->first, slot->second);
    }
}

bool Settings::saveFile() {
    Json store = Json::object();
    for (const auto& [key, value] : values_) {
        store[key] = jsonFromValue(value);
    }
    // The file is replaced in one step, so a crash leaves the old whole store or the new one.
    FileReplacement replacement(file());
    return writeWhole(replacement.temporary(), store.dump(2) + "\n") && replacement.commit();
}

void Settings::loadFile() {
    std::error_code ec;
    if (!fs::exists(file(), ec) && !fs::is_symlink(file(), ec)) {
        return;
    }
    const std::optional<std::string> text = readWholeFile(file());
    if (!text) {
        setAside("it cannot be read");
        return;
    }
    auto read = readSettingsText(*text);
    if (auto* reason = std::get_if<std::string>(&read)) {
        setAside(*reason);
        return;
    }
    values_ = std::move(std::get<SettingValues>(read));
}

void Settings::setAside(std::string_view reason) {
    const fs::path aside = freeAsideName(file());
    std::error_code ec;
    fs::rename(file(), aside, ec);
    std::string line =
        "settings: " + file().string() + " is unusable (" + std::string(reason) + "); ";
    line += ec ? "it could not be moved aside (" + ec.message() + ")"
               : "kept as " + aside.filename().string();
    line += "; starting with no stored settings";
    if (report_) {
        report_(line);
    }
}

std::string describe(const SettingValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

}  // namespace engine
