#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<bool, int, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// The values a store file's text holds, or why the store would refuse it: the one reader of
// the file, shared by the store and by whatever checks a file from outside.
std::variant<SettingValues, std::string> readSettingsText(std::string_view text);

// The persistent key/value store of booleans, integers and strings, kept in one file in the
// writable folder. Every write replaces the file atomically, so it always holds either the
// old or the new whole store (FileReplacement). An unreadable file, or anything but a regular
// file in its place (a folder, a FIFO, a device: never opened, never waited on), is kept aside
// under another name, reported once for what it is, and the store starts empty.
class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";

    using Report = std::function<void(std::string_view line)>;
    // `report` hears what goes wrong with the file; `misuse` (else `report`) hears writes
    // the store refuses.
    Settings(std::filesystem::path folder, Report report, Report misuse = nullptr);

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool has(std::string_view key) const;
    const SettingValues& all() const { return values_; }

    // Each write reaches the file at once; a write under an empty key is reported. A key or
    // text that is not valid UTF-8 is reported and refused: nothing changes.
    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }

    // Told of every write, for logs and read-back.
    void setObserver(std::function<void(std::string_view key, const SettingValue&)> observer) {
        observer_ = std::move(observer);
    }
    // False when the last write could not reach the disk (the old file is then intact).
    bool lastWriteSucceeded() const { return lastWriteOk_; }

    std::filesystem::path file() const { return folder_ / kFileName; }

  private:
    void set(std::string_view key, SettingValue value);
    void loadFile();
    // Moves an unreadable file out of the way so that the next write starts afresh.
    void setAside(std::string_view reason);
    [[nodiscard]] bool saveFile();

    std::filesystem::path folder_;
    Report report_;
    Report misuse_;
    SettingValues values_;
    std::function<void(std::string_view, const SettingValue&)> observer_;
    bool lastWriteOk_ = true;
    bool writeFailureReported_ = false;
};

// The value as a log shows it: "true"/"false", the decimal integer, or the text itself.
std::string describe(const SettingValue& value);

}  // namespace engine
