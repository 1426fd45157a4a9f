// Keys and texts the store's file cannot hold: refused at the write, reported, and the store
// goes on writing every other value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Journal.hpp"
#include "engine/store/Settings.hpp"
#include "engine/support/TempFolder.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Settings;

// One write the store must refuse, with the fault in either the key or the text, never in both.
struct BadWrite {
    const char* label;
    std::string key;
    std::string text;
    const char* named;  // what the report blames
};

class SettingsText : public ::testing::TestWithParam<BadWrite> {
  protected:
    // The order of these members matters: the store opens the folder and reports into the list, so
    // both must be built before it and destroyed after it.
    std::vector<std::string> reports;
    enginetest::TempFolder folder{"orvelle-settings-text"};
    Settings store{folder.path(), [this](std::string_view line) { reports.emplace_back(line); }};
};

TEST_P(SettingsText, IsRefusedReportedAndTheNextWriteLands) {
    const BadWrite& bad = GetParam();
    store.setInt("before", 1);
    int observed = 0;
    // The observer is set after the first good write, so its count covers the bad write alone.
    store.setObserver([&](std::string_view, const engine::SettingValue&) { ++observed; });

    store.setString(bad.key, bad.text);

    EXPECT_FALSE(store.has(bad.key));
    EXPECT_EQ(observed, 0) << "nothing was written";
    ASSERT_EQ(reports.size(), 1u);
    // The report must say which half was at fault, for example "the value is not valid UTF-8".
    EXPECT_THAT(reports[0], ::testing::HasSubstr(std::string(bad.named) + " is not valid UTF-8"));

    store.setInt("after", 2);
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the final e would become part of the escape.
    store.setString("caption",
                    "Mari\xc3\xa9"
                    "e");
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_EQ(reports.size(), 1u) << "later writes are not affected";
    // A second store on the same folder sees only what reached the file: the good values from
    // before and after the refusal, and no trace of the bad key.
    const Settings reopened(folder.path(), nullptr);
    EXPECT_EQ(reopened.getInt("before"), 1);
    EXPECT_EQ(reopened.getInt("after"), 2);
    EXPECT_EQ(reopened.getString("caption"),
              "Mari\xc3\xa9"
              "e");
    EXPECT_FALSE(reopened.has(bad.key));
}

// The rows break UTF-8 in different ways: a byte that never occurs in it, a lead byte without its
// continuation, a slash spelled in two bytes instead of one, and an encoded surrogate. The last
// row moves the stray byte into the key; its escape needs no split because m is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, SettingsText,
    ::testing::Values(BadWrite{"stray byte in the text", "name", "a\xff", "the value"},
                      BadWrite{"cut sequence", "name", "Mari\xc3", "the value"},
                      BadWrite{"overlong slash", "name", "\xc0\xaf", "the value"},
                      BadWrite{"surrogate", "name", "\xed\xa0\x80", "the value"},
                      BadWrite{"stray byte in the key", "na\xffme", "ok", "the key"}));

TEST(SettingsTextKeys, ABadKeyIsRefusedForEveryTypeOfValue) {
    std::vector<std::string> reports;
    enginetest::TempFolder folder{"orvelle-settings-text"};
    Settings store(folder.path(), [&](std::string_view line) { reports.emplace_back(line); });
    // The key is a lone continuation byte, which cannot start a character.
    store.setBool("\x80", true);
    store.setInt("\x80", 3);
    EXPECT_FALSE(store.has("\x80"));
    // Each refusal is reported, even when the key is the same as before.
    EXPECT_EQ(reports.size(), 2u);
    store.setBool("touchState", true);
    EXPECT_TRUE(Settings(folder.path(), nullptr).getBool("touchState"));
}

TEST(SettingsTextInTheEngine, ARefusedWriteIsAMisuseAndTheStoreKeepsWriting) {
    enginetest::TestEngine test;
    engine::Settings& settings = test->settings();
    settings.setString("caption", "a\xff");
    // The entry is held by reference and checked before the next write adds another one to the
    // journal.
    const engine::JournalEntry& entry = test->journal().entries().back();
    EXPECT_EQ(entry.event, "misuse");
    EXPECT_THAT(*entry.field("what"), ::testing::HasSubstr("is not valid UTF-8"));
    ASSERT_EQ(test.platform().errors.size(), 1u);
    // A refusal reaches the platform's error output as well as the journal.
    EXPECT_THAT(test.platform().errors[0], ::testing::StartsWith("misuse: settings: "));
    settings.setInt("after", 2);
    EXPECT_EQ(test->journal().entries().back().event, "setting written");
    // A separate store opened on the same folder proves that the later value is in the file and
    // not just in memory.
    EXPECT_EQ(Settings(settings.file().parent_path(), nullptr).getInt("after"), 2);
}

}  // namespace
