/*
 * Checks how file names turn into paths, and how files are read, against real folders on disk.
 * Each test gets a fresh temporary folder holding a package and a writable folder, and a Files
 * object that knows both and has three search paths. The tests put small files in place and then
 * compare the candidates for a name, the file found and the text that describes the lookup. Names
 * that leave the package and full paths into the writable folder follow rules of their own.
 */
#include "engine/assets/Files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// A package and a writable folder side by side in one temporary folder, with search paths.
class FilesTest : public ::testing::Test {
  protected:
    FilesTest() {
        fs::create_directories(root);
        fs::create_directories(writable);
        for (const char* searchPath : {"misc", "scenes", "sounds"}) {
            files.addSearchPath(searchPath);
        }
    }

    // Output streams do not create folders, so the parent comes first. The stream is a temporary,
    // closed at the end of its statement, so the file is on disk when this returns.
    void place(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }

    // The order of these members matters: the two paths are built from base, and files from the
    // two paths.
    enginetest::TempFolder base{"orvelle-files"};
    fs::path root = base.path() / "package";
    fs::path writable = base.path() / "writable";
    engine::Files files{root, writable};
};

TEST_F(FilesTest, CandidatesAreTheNameThenEachSearchPathInOrder) {
    EXPECT_EQ(
        files.candidates("bg.mp3"),
        (std::vector<std::string>{"bg.mp3", "misc/bg.mp3", "scenes/bg.mp3", "sounds/bg.mp3"}));
    EXPECT_EQ(files.describeLookup("bg.mp3"), "bg.mp3, misc/bg.mp3, scenes/bg.mp3, sounds/bg.mp3");
    // A path added later goes to the end of the lookup, and its trailing slash is not doubled.
    files.addSearchPath("promotion/");
    EXPECT_EQ(files.candidates("a.png").back(), "promotion/a.png");
}

TEST_F(FilesTest, ABareNameIsFoundAtTheFirstCandidateThatExists) {
    // Files are added one by one, each earlier in the lookup than the one before.
    const std::pair<const char*, const char*> steps[] = {
        {"sounds/bg.mp3", "sounds/bg.mp3"},
        {"scenes/bg.mp3", "scenes/bg.mp3"},
        {"bg.mp3", "bg.mp3"},
    };
    EXPECT_EQ(files.findFile("bg.mp3"), std::nullopt);
    // The same name is asked for after every addition, so an answer remembered from an earlier
    // lookup would fail here.
    for (auto [added, expected] : steps) {
        place(added);
        EXPECT_EQ(files.findFile("bg.mp3"), root / expected) << "after adding " << added;
    }
    // The folder lies in misc, which comes before sounds, so the lookup has to pass over it and go
    // on.
    fs::create_directories(root / "misc" / "folder.mp3");
    place("sounds/folder.mp3");
    EXPECT_EQ(files.findFile("folder.mp3"), root / "sounds/folder.mp3")
        << "a directory is not a file";
    EXPECT_FALSE(files.hasFile("misc/folder.mp3")) << "a directory is not a file";
    EXPECT_TRUE(files.hasFile("sounds/folder.mp3"));
    EXPECT_FALSE(files.hasFile("misc/bg.mp3"));
}

TEST_F(FilesTest, ANameThatLeavesThePackageIsNotFound) {
    // This file really exists, so a name that reaches it is not found because of the name and not
    // for want of a file.
    std::ofstream(base.path() / "outside.txt") << "secret";
    place("misc/inside.txt");
    // Begins with the same characters as the writable folder but names a sibling of it, so
    // comparing text prefixes is not enough.
    const std::string outsideWritable = (writable.string() + "x/file.png");
    // Starts inside the writable folder and climbs out again through "..".
    const std::string throughWritable = (writable / ".." / "outside.txt").string();
    const std::string names[] = {
        "../outside.txt", "misc/../../outside.txt", (base.path() / "outside.txt").string(),
        outsideWritable,  throughWritable,          ""};
    for (const std::string& name : names) {
        EXPECT_EQ(files.findFile(name), std::nullopt) << name;
        EXPECT_TRUE(files.candidates(name).empty()) << name;
        EXPECT_FALSE(files.inWritableFolder(name)) << name;
    }
    EXPECT_EQ(files.describeLookup("../outside.txt"), "nowhere: the name leaves the package");
    EXPECT_EQ(files.describeLookup(""), "nowhere: the name is empty");
    EXPECT_TRUE(files.findFile("inside.txt")) << "the search paths still work";
}

TEST_F(FilesTest, AFullPathIntoTheWritableFolderIsUsedAsItStands) {
    const fs::path photo = writable / "GalleryImageName.png";
    EXPECT_TRUE(files.inWritableFolder(photo.string()));
    // Candidates are listed without looking at the disk: the photo is not written until later.
    EXPECT_EQ(files.candidates(photo.string()), (std::vector<std::string>{photo.string()}));
    EXPECT_EQ(files.findFile(photo.string()), std::nullopt);
    EXPECT_FALSE(files.hasFile(photo.string()));
    std::ofstream(photo) << "png";
    EXPECT_EQ(files.findFile(photo.string()), photo);
    EXPECT_TRUE(files.hasFile(photo.string())) << "not looked for under the package root";
    EXPECT_EQ(files.locate(photo.string()), photo);
    // locate gives a path whether or not a file is there; misc/a.png was never placed.
    EXPECT_EQ(files.locate("misc/a.png"), root / "misc/a.png");
    EXPECT_FALSE(files.inWritableFolder("GalleryImageName.png"));
}

TEST_F(FilesTest, ReadsAWholeFileByteForByte) {
    const fs::path file = writable / "text.bin";
    // The length is given because the text holds a nul, where the constructor without a length
    // would stop after 18 characters.
    const std::string content("line one\r\nline two\0after a nul\n", 31);
    // Binary mode keeps the line ends as they are on platforms that translate them.
    std::ofstream(file, std::ios::binary) << content;
    EXPECT_EQ(engine::readWholeFile(file), content);
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    EXPECT_EQ(engine::readWholeFile(file), std::string()) << "an empty file is read as empty";
    // A missing file gives no value at all, which callers can tell from the empty string of an
    // empty file.
    EXPECT_EQ(engine::readWholeFile(writable / "missing.bin"), std::nullopt);
}

}  // namespace
