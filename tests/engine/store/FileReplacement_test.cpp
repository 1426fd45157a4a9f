/*
 * Checks that a file is replaced in one step or not at all. New content goes to a temporary file
 * in the target's folder, and `commit()` puts it in the target's place; a replacement destroyed
 * without a successful commit takes its temporary file with it. The tests read the target and
 * count the folder's entries, so both a changed target and a leftover show up.
 */
#include "engine/store/FileReplacement.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Files.hpp"
#include "engine/support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileReplacement;

class FileReplacementTest : public ::testing::Test {
  protected:
    FileReplacementTest() { std::ofstream(target, std::ios::binary) << "old"; }

    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
    }

    enginetest::TempFolder folder{"orvelle-replace"};
    // Built from `folder`, so it must be declared after it; the constructor then writes the old
    // content there.
    fs::path target = folder.path() / "photo.png";
};

TEST_F(FileReplacementTest, TheTargetChangesOnlyAtTheCommit) {
    FileReplacement replacement(target);
    std::ofstream(replacement.temporary(), std::ios::binary) << "new";
    EXPECT_EQ(engine::readWholeFile(target), "old");
    ASSERT_TRUE(replacement.commit());
    EXPECT_EQ(engine::readWholeFile(target), "new");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(FileReplacementTest, AReplacementGivenUpLeavesTheTargetAndNothingBesideIt) {
    {
        FileReplacement replacement(target);
        std::ofstream(replacement.temporary(), std::ios::binary) << "half";
    }
    EXPECT_EQ(engine::readWholeFile(target), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(FileReplacementTest, ACommitOntoAFolderFailsAndLeavesItAlone) {
    fs::remove(target);
    fs::create_directory(target);
    // Content in the folder keeps a rename from replacing it.
    std::ofstream(target / "inside", std::ios::binary) << "x";
    {
        FileReplacement replacement(target);
        std::ofstream(replacement.temporary(), std::ios::binary) << "new";
        EXPECT_FALSE(replacement.commit());
    }
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(engine::readWholeFile(target / "inside"), "x");
    EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace
