/*
 * Checks the settings store against real files in a private folder: typed reads, writes that
 * replace the whole store file, and what happens when the file or the disk is not as it should be.
 * A test usually writes through one store and opens another on the same folder, so that the second
 * shows what reached the disk. Trouble is made with plain file operations, such as a directory
 * where the temporary file should go. Lines reported by the stores of one test gather in one list,
 * whose length shows whether a fault was reported once or repeatedly.
 */
#include "engine/store/Settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Settings;
using engine::SettingValue;

// Reads the bytes as they are, without line end conversion, so files can be compared exactly. A
// file that cannot be opened gives empty text.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content; the unnamed stream is closed at the end of the statement, so a store
// opened next sees the whole text.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A store on a private folder that keeps every line it reports.
class SettingsTest : public ::testing::Test {
  protected:
    // Each call reads the folder anew, as a new launch would. The callback refers to the fixture,
    // so all stores of a test add to the same `reports`.
    Settings open() {
        return Settings(folder.path(),
                        [this](std::string_view line) { reports.emplace_back(line); });
    }
    fs::path file() const { return folder.path() / Settings::kFileName; }

    enginetest::TempFolder folder{"orvelle-settings"};
    std::vector<std::string> reports;
};

// ---- typed reads ----

struct TypedRead {
    const char* name;
    // Nothing is written when this is empty, which gives the row for an absent key.
    std::optional<SettingValue> stored;
    // Bool is asked for with both fallbacks, since one answer alone cannot tell a stored value
    // from the fallback: false then true means that the fallback came back, while two equal
    // answers mean a stored bool.
    bool boolWhenFallbackFalse;
    bool boolWhenFallbackTrue;
    int intWithFallback7;
    std::string stringWithFallbackX;
};

class SettingsTypedRead : public SettingsTest, public ::testing::WithParamInterface<TypedRead> {};

// A value of another type counts as absent: no conversion between bool, int and string.
TEST_P(SettingsTypedRead, ReturnsTheStoredValueOnlyForItsOwnType) {
    const TypedRead& row = GetParam();
    Settings settings = open();
    if (row.stored) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Picks the setter by the type the row holds. The branches are chosen at compile
                // time, so each setter is given only its own type, and a bool cannot slip into
                // `setInt`.
                if constexpr (std::is_same_v<T, bool>) {
                    settings.setBool("key", value);
                } else if constexpr (std::is_same_v<T, int>) {
                    settings.setInt("key", value);
                } else {
                    settings.setString("key", value);
                }
            },
            *row.stored);
    }
    EXPECT_EQ(settings.getBool("key", false), row.boolWhenFallbackFalse);
    EXPECT_EQ(settings.getBool("key", true), row.boolWhenFallbackTrue);
    EXPECT_EQ(settings.getInt("key", 7), row.intWithFallback7);
    EXPECT_EQ(settings.getString("key", "x"), row.stringWithFallbackX);
    // `has()` does not look at the type: a stored string is present although `getInt` gives its
    // fallback for it.
    EXPECT_EQ(settings.has("key"), row.stored.has_value());
}

// Zero, false and the empty string are in the rows because a store that took them for absent would
// give the fallback: 7 in place of 0, or "x" in place of "".
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsTypedRead,
    ::testing::Values(
        TypedRead{"absent", std::nullopt, false, true, 7, "x"},
        TypedRead{"boolTrue", SettingValue(true), true, true, 7, "x"},
        TypedRead{"boolFalse", SettingValue(false), false, false, 7, "x"},
        TypedRead{"intZero", SettingValue(0), false, true, 0, "x"},
        TypedRead{"intOne", SettingValue(1), false, true, 1, "x"},
        TypedRead{"negativeInt", SettingValue(-40), false, true, -40, "x"},
        TypedRead{"stringTrue", SettingValue(std::string("true")), false, true, 7, "true"},
        TypedRead{"stringNumber", SettingValue(std::string("12")), false, true, 7, "12"},
        TypedRead{"emptyString", SettingValue(std::string()), false, true, 7, ""}),
    [](const auto& tested) { return tested.param.name; });

// ---- persistence ----

TEST_F(SettingsTest, ANewStoreOnTheSameFolderReadsWhatTheLastOneWrote) {
    {
        // The block ends this store before the next one opens, so the values below can only come
        // from the file.
        Settings first = open();
        first.setBool("soundState", false);
        first.setInt("adData", 100);
        first.setInt("adData", 90);
        first.setString("adImagePath", "é/ads 1.png");
        first.setString("count", "5");
        EXPECT_TRUE(first.lastWriteSucceeded());
    }
    Settings second = open();
    EXPECT_FALSE(second.getBool("soundState", true));
    EXPECT_EQ(second.getInt("adData"), 90);
    EXPECT_EQ(second.getString("adImagePath"), "é/ads 1.png");
    // A string that looks like a number stays a string.
    EXPECT_EQ(second.getInt("count", -1), -1);
    // Five writes leave four keys: the second write to "adData" replaced 100 with 90.
    EXPECT_EQ(second.all().size(), 4u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTest, EveryWriteLeavesOnlyTheStoreFileBehind) {
    Settings settings = open();
    settings.setInt("a", 1);
    settings.setInt("b", 2);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    // The folder is listed after the writes, while the store is still open, so a temporary file
    // left by either of them would appear here.
    EXPECT_THAT(names, ::testing::ElementsAre(Settings::kFileName));
}

TEST_F(SettingsTest, TheObserverHearsEachWriteWithItsValue) {
    Settings settings = open();
    std::vector<std::string> heard;
    settings.setObserver([&](std::string_view key, const SettingValue& value) {
        // The key is only a view, so it is copied into a string that outlasts the call.
        heard.push_back(std::string(key) + "=" + engine::describe(value));
    });
    settings.setBool("touchState", true);
    settings.setInt("adData", -3);
    settings.setString("path", "a b");
    EXPECT_THAT(heard, ::testing::ElementsAre("touchState=true", "adData=-3", "path=a b"));
}

// ---- a write that cannot reach the disk ----

TEST_F(SettingsTest, AFailedWriteKeepsTheLastGoodFileAndTheValueInMemory) {
    Settings settings = open();
    settings.setInt("kept", 1);
    // Taken before the trouble starts, to compare the file byte for byte after the failed writes.
    const std::string goodFile = contentOf(file());
    // The temporary file cannot be created where a directory stands.
    fs::path temporary = file();
    temporary += ".tmp";
    fs::create_directory(temporary);
    int observed = 0;
    settings.setObserver([&](std::string_view, const SettingValue&) { ++observed; });

    settings.setInt("lost", 2);
    settings.setBool("alsoLost", true);

    EXPECT_FALSE(settings.lastWriteSucceeded());
    EXPECT_EQ(settings.getInt("lost"), 2);
    // The observer hears both writes although neither reached the disk: it follows the values in
    // memory, not the file.
    EXPECT_EQ(observed, 2);
    EXPECT_EQ(contentOf(file()), goodFile);
    ASSERT_EQ(reports.size(), 1u) << "a failing store reports once per run";
    EXPECT_THAT(reports[0], ::testing::HasSubstr(file().string()));

    // With the obstacle gone, the next write puts out the whole store and not just its own key, so
    // "lost" reaches the file along with "later".
    fs::remove(temporary);
    settings.setInt("later", 3);
    EXPECT_TRUE(settings.lastWriteSucceeded());
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("lost"), 2);
    EXPECT_EQ(reopened.getInt("later"), 3);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SettingsTest, RewritingTheSameValueAfterAFailedWriteStillReachesTheFile) {
    Settings settings = open();
    fs::path temporary = file();
    temporary += ".tmp";
    fs::create_directory(temporary);
    settings.setInt("score", 7);
    fs::remove(temporary);

    // Memory already holds 7 but the file does not. A store that skipped writes of an unchanged
    // value would never save it.
    settings.setInt("score", 7);

    EXPECT_TRUE(settings.lastWriteSucceeded());
    EXPECT_EQ(open().getInt("score"), 7);
}

// A crash while the next store was being written leaves a torn temporary file beside the
// last good one; the next launch reads the good one and later writes still land.
TEST_F(SettingsTest, ACrashInTheMiddleOfAWriteLeavesTheLastGoodFileInUse) {
    {
        Settings before = open();
        before.setInt("crown", 3);
        before.setBool("soundState", false);
    }
    const std::string goodFile = contentOf(file());
    fs::path temporary = file();
    temporary += ".tmp";
    // Half of a valid store is not valid itself, so a store that read the temporary file could not
    // come up with the values expected below.
    writeFile(temporary, goodFile.substr(0, goodFile.size() / 2));

    Settings after = open();
    EXPECT_EQ(after.getInt("crown"), 3);
    EXPECT_FALSE(after.getBool("soundState", true));
    EXPECT_TRUE(reports.empty()) << "the good file is not set aside";
    EXPECT_EQ(contentOf(file()), goodFile);

    after.setInt("crown", 4);
    EXPECT_TRUE(after.lastWriteSucceeded());
    // The torn file does not block the next write: its name is used again, and the rename takes it
    // away.
    EXPECT_FALSE(fs::exists(temporary));
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("crown"), 4);
    EXPECT_FALSE(reopened.getBool("soundState", true));
}

TEST_F(SettingsTest, AWriteUnderAnEmptyKeyIsReportedAndKept) {
    Settings settings = open();
    // The empty key draws a report but is not refused; the value is written and comes back in the
    // next store.
    settings.setInt("", 5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("empty key"));
    EXPECT_EQ(open().getInt(""), 5);
}

TEST_F(SettingsTest, AFailedRenameLeavesNoTemporaryFile) {
    // Opened while the place is still empty. Had the directory been there already, opening would
    // have set it aside and the rename would have had nothing to fail on.
    Settings settings = open();
    // A directory with content where the store file should go cannot be replaced.
    fs::create_directory(file());
    writeFile(file() / "keep", "x");

    settings.setInt("a", 1);

    EXPECT_FALSE(settings.lastWriteSucceeded());
    EXPECT_EQ(settings.getInt("a"), 1);
    fs::path temporary = file();
    temporary += ".tmp";
    // Here the temporary file could be written and only the last step failed, so the store has to
    // remove it itself.
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(fs::exists(file() / "keep"));
    EXPECT_EQ(reports.size(), 1u);
}

// ---- an unreadable file ----

struct CorruptFile {
    // Becomes part of the test's name, so it is kept to letters.
    const char* name;
    const char* content;
};

class SettingsCorruptFile : public SettingsTest,
                            public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(SettingsCorruptFile, IsSetAsideReportedOnceAndTheStoreStartsEmpty) {
    writeFile(file(), GetParam().content);

    Settings settings = open();

    EXPECT_TRUE(settings.all().empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("settings.json.corrupt"));
    fs::path aside = file();
    aside += ".corrupt";
    EXPECT_EQ(contentOf(aside), GetParam().content);
    // The damaged file is moved, not copied, which leaves its place free for the first write
    // below.
    EXPECT_FALSE(fs::exists(file()));

    settings.setInt("fresh", 1);
    EXPECT_TRUE(settings.lastWriteSucceeded());
    EXPECT_EQ(open().getInt("fresh"), 1);
    // Later writes go to the new store file and leave the kept one as it was.
    EXPECT_EQ(contentOf(aside), GetParam().content);
}

// One bad value spoils the whole file: in "fraction" the key "ok" is fine, and still the store
// starts empty. The last two rows are whole numbers beyond 32 bits, such as 3000000000 against a
// highest value of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsCorruptFile,
    ::testing::Values(CorruptFile{"empty", ""}, CorruptFile{"notJson", "soundState=true"},
                      CorruptFile{"truncated", R"({"soundState": tr)"},
                      CorruptFile{"array", "[true, 1]"}, CorruptFile{"number", "42"},
                      CorruptFile{"fraction", R"({"ok": true, "adData": 1.5})"},
                      CorruptFile{"null", R"({"adData": null})"},
                      CorruptFile{"nested", R"({"adData": {"h": 1}})"},
                      CorruptFile{"tooLarge", R"({"adData": 3000000000})"},
                      CorruptFile{"tooSmall", R"({"adData": -3000000000})"}),
    [](const auto& tested) { return tested.param.name; });

// ---- something other than a file in the store file's place ----

constexpr const char* kFedStore = R"({"fed": 1})";

// A FIFO in the store file's place, with a writer that hands whoever opens it a valid store: a
// store that opened it would wait for that writer, then take its text for the settings.
class FedFifo {
  public:
    // The FIFO is made before the thread starts, so the feeder finds it unless the store has
    // already moved it.
    explicit FedFifo(fs::path file) : file_(std::move(file)) {
        if (::mkfifo(file_.c_str(), 0644) != 0) {
            throw std::runtime_error("cannot make a FIFO at " + file_.string());
        }
        // The thread has its own copy of the path and does not touch the object.
        feeder_ = std::thread([path = file_] {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
            struct stat opened {};
            // By the time the feeder opens the path, the FIFO may have been set aside and a new
            // store file may stand there. Without this check the feeder would write its text into
            // that file.
            if (fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode)) {
                (void)!::write(fd, kFedStore, std::strlen(kFedStore));
            }
            if (fd >= 0) {
                ::close(fd);
            }
        });
    }
    // A reader on the FIFO, wherever it stands now, lets a feeder that still waits go.
    ~FedFifo() {
        fs::path aside = file_;
        aside += ".corrupt";
        // The FIFO is at its first place or set aside, so both are tried; a place with nothing
        // there gives -1. Without O_NONBLOCK, opening for reading would itself wait for a writer.
        const int readers[] = {::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC),
                               ::open(aside.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
        // The readers are closed only after the join: a feeder that has just got through must
        // still have a reader, or its write would raise SIGPIPE.
        feeder_.join();
        for (int fd : readers) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    // The object owns a running thread and joins it once, so it is not copied; the fixture builds
    // it in place with `emplace`.
    FedFifo(const FedFifo&) = delete;
    FedFifo& operator=(const FedFifo&) = delete;

  private:
    fs::path file_;
    std::thread feeder_;
};

struct NotAFile {
    const char* name;
    const char* reported;  // what the report calls it
};
void PrintTo(const NotAFile& row, std::ostream* out) {
    *out << row.name;
}

class SettingsNotAFile : public SettingsTest, public ::testing::WithParamInterface<NotAFile> {
  protected:
    // Puts the row's thing in the store file's place.
    void make() {
        const std::string_view name = GetParam().name;
        if (name == "folder") {
            fs::create_directory(file());
        } else if (name == "fifo") {
            fifo.emplace(file());
        } else {
            // A link gives a device without the rights needed to make one. The report calls it a
            // device, so the store looks at what the link leads to.
            fs::create_symlink("/dev/null", file());
        }
    }

    // Destroyed before the base class and its folder, so the destructor can still find the FIFO
    // and release the feeder.
    std::optional<FedFifo> fifo;
};

// Nothing but a regular file is opened: the thing is named, set aside as a damaged file is,
// and the store starts empty without waiting on it.
TEST_P(SettingsNotAFile, IsReportedForWhatItIsAndSetAside) {
    make();

    Settings settings = open();

    EXPECT_TRUE(settings.all().empty())
        << "the store took its settings from the " << GetParam().name;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr(GetParam().reported));
    EXPECT_THAT(reports[0], ::testing::HasSubstr("kept as settings.json.corrupt"));
    fs::path aside = file();
    aside += ".corrupt";
    std::error_code ec;
    // The status of the link itself is asked for, as plain `exists` would follow it to the device.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside, ec)));
    settings.setBool("fresh", true);
    EXPECT_TRUE(settings.lastWriteSucceeded());
    // A link does not count as a regular file here, so a store that wrote through it to the device
    // would fail this check.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file(), ec)));
    EXPECT_TRUE(open().getBool("fresh"));
}

INSTANTIATE_TEST_SUITE_P(Things, SettingsNotAFile,
                         ::testing::Values(NotAFile{"folder", "it is a folder, not a file"},
                                           NotAFile{"fifo", "it is a FIFO, not a file"},
                                           NotAFile{"device", "it is a device, not a file"}),
                         [](const auto& tested) { return tested.param.name; });

TEST_F(SettingsTest, AFolderSetAsideKeepsWhatItHolds) {
    fs::create_directory(file());
    writeFile(file() / "inside", "kept");
    Settings settings = open();
    fs::path aside = file();
    aside += ".corrupt";
    // The folder is renamed as a whole, so its content is found under the new name.
    EXPECT_EQ(contentOf(aside / "inside"), "kept");
}

TEST_F(SettingsTest, AnEarlierSetAsideFileIsNotOverwritten) {
    fs::path aside = file();
    aside += ".corrupt";
    // The first two names are taken, so the third file must go to the next free number:
    // ".corrupt", then ".corrupt.1", then ".corrupt.2".
    writeFile(aside, "first");
    fs::path second = aside;
    second += ".1";
    writeFile(second, "second");
    writeFile(file(), "third");

    Settings settings = open();

    EXPECT_EQ(contentOf(aside), "first");
    EXPECT_EQ(contentOf(second), "second");
    fs::path third = aside;
    third += ".2";
    EXPECT_EQ(contentOf(third), "third");
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SettingsTest, IntegersAtTheEdgesOfTheRangeLoad) {
    writeFile(file(), R"({"low": -2147483648, "high": 2147483647, "flag": false, "s": "v"})");
    Settings settings = open();
    // Written as a difference because 2147483648 does not fit an int, and the minus sign is
    // applied only after the number is read.
    EXPECT_EQ(settings.getInt("low"), -2147483647 - 1);
    EXPECT_EQ(settings.getInt("high"), 2147483647);
    EXPECT_FALSE(settings.getBool("flag", true));
    EXPECT_EQ(settings.getString("s"), "v");
    EXPECT_TRUE(reports.empty());
}

}  // namespace
