#include "engine/store/Settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/store/FileReplacement.hpp"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kAsideSuffix = ".corrupt";

// Gives nothing for a value that does not fit an int, such as 3000000000, and for null, arrays,
// objects and fractions; even 1.0 is refused, as the parser treats it as floating point.
std::optional<SettingValue> valueFromJson(const Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // Must come before the general integer test, which is true for unsigned numbers as well; a
    // huge unsigned value read as signed could turn negative.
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

// Why a thing that is not a regular file cannot be the store, for the report.
std::string notAFile(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "it is a folder, not a file";
        case fs::file_type::fifo:
            return "it is a FIFO, not a file";
        case fs::file_type::character:
        case fs::file_type::block:
            return "it is a device, not a file";
        case fs::file_type::socket:
            return "it is a socket, not a file";
        default:
            return "it is not a regular file";
    }
}

// Appends everything left in the file to `text`; false when a read fails.
bool readAll(int fd, std::string& text) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return n == 0;
        }
    }
}

struct Unusable {
    std::string reason;
};

// The whole text of the store file, or why it cannot be the store. Only a regular file is
// read, and it is opened without waiting: a FIFO or a device in its place would otherwise hold
// the launch up for as long as nothing writes to it.
std::variant<std::string, Unusable> readStoreFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return Unusable{notAFile(status.type())};
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Unusable{"it cannot be read"};
    }
    struct stat opened {};
    // Checked again on what was opened, in case the file was swapped since.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Unusable{"it is not a regular file"};
    }
    std::string text;
    const bool read = readAll(fd, text);
    ::close(fd);
    if (!read) {
        return Unusable{"it cannot be read"};
    }
    return text;
}

// "settings.json.corrupt", else the first free "settings.json.corrupt.N".
fs::path freeAsideName(const fs::path& file) {
    fs::path aside = file;
    aside += kAsideSuffix;
    std::error_code ec;
    // exists() follows links and misses a dangling one, hence the second test. With ".corrupt" and
    // ".corrupt.1" taken, the result ends in ".corrupt.2".
    for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) {
        aside = file;
        aside += std::string(kAsideSuffix) + "." + std::to_string(n);
    }
    return aside;
}

}  // namespace

// Returns either all the values or the reason for refusing the text. One bad value refuses the
// whole file, so no half-read settings get through.
std::variant<SettingValues, std::string> readSettingsText(std::string_view text) {
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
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

// Without a misuse handler, misuse_ copies report_, so report_ has to be declared before it in the
// class: members are initialised in declaration order. Loading may already call the report.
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
    // A value stored under another type counts as absent: an integer 1 read as a boolean gives the
    // fallback. The other getters do the same.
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
    // Looked up before the new value replaces the old one. After a failed write even an equal
    // value is saved again, which also brings earlier unsaved keys into the file. The type counts
    // too: true and 1 are different values.
    const auto old = values_.find(key);
    // Rewriting a value the file already holds would only cost a file replacement.
    const bool fileCurrent = lastWriteOk_ && old != values_.end() && old->second == value;
    auto [slot, inserted] = values_.insert_or_assign(std::string(key), std::move(value));
    if (!fileCurrent) {
        lastWriteOk_ = saveFile();
    }
    if (!lastWriteOk_ && !writeFailureReported_) {
        // A write failure is reported once, not for each key that follows.
        writeFailureReported_ = true;
        if (report_) {
            report_("settings: cannot write " + file().string() +
                    "; the value is kept in memory and the file keeps its last good state");
        }
    }
    // The observer is told last, even if the value did not change or could not be saved.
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
    const auto text = readStoreFile(file());
    if (const auto* unusable = std::get_if<Unusable>(&text)) {
        setAside(unusable->reason);
        return;
    }
    auto read = readSettingsText(std::get<std::string>(text));
    if (auto* reason = std::get_if<std::string>(&read)) {
        setAside(*reason);
        return;
    }
    values_ = std::move(std::get<SettingValues>(read));
}

// Moves the bad file out of the way, so that the next save does not overwrite what could still be
// recovered from it.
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
