// A folder that is not a package is refused by every command before anything is played, with
// what it lacks; any one of the files a package is made of makes it one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Check.hpp"
#include "Folders.hpp"
#include "Nodes.hpp"
#include "Play.hpp"
#include "engine/support/TempFolder.hpp"
#include "support/LobbyGame.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

using Command = std::function<int(const fs::path& package, std::ostream& out, std::ostream& err)>;

// One command behind a common signature, so that the same test can run them all although each has
// its own options type.
struct CommandCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    Command run;
};

const CommandCase kCommands[] = {
    {"play",
     [](const fs::path& package, std::ostream& out, std::ostream& err) {
         return play({.package = package}, testing::LobbyGame::make, out, err);
     }},
    {"check",
     [](const fs::path& package, std::ostream& out, std::ostream& err) {
         return check({.package = package}, testing::LobbyGame::make, out, err);
     }},
    {"nodes",
     [](const fs::path& package, std::ostream& out, std::ostream& err) {
         // No builder is given, since the command has to refuse the folder before it builds a
         // scene.
         const std::vector<SceneToBuild> scenes{{"Lobby", nullptr}};
         return nodes({.package = package, .sceneClass = "Lobby"}, scenes, testing::LobbyGame::make,
                      out, err);
     }},
};

class NotAPackage : public ::testing::TestWithParam<CommandCase> {
  protected:
    enginetest::TempFolder folder{"orvelle-not-a-package"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_P(NotAPackage, AnEmptyFolderOrOneOfOtherFilesIsRefusedSayingWhatIsMissing) {
    const std::string lacks =
        " is not a package: it holds no layouts (scenes/*.csb), no picture manifest "
        "(pictures.txt, pictures.d/*.txt) and no sound manifest (sounds.txt, sounds.d/*.txt)\n";
    // The folder is not emptied between turns, so the strays add up: nothing at first, three files
    // at the last. The last two lie in the right subfolders but have the wrong endings.
    for (const char* stray : {"", "notes.txt", "scenes/readme.md", "pictures.d/old.bak"}) {
        if (*stray) {
            fs::create_directories((folder.path() / stray).parent_path());
            std::ofstream(folder.path() / stray) << "not a package file\n";
        }
        // Only err is cleared, as each message is compared whole. What reaches out is kept, so the
        // check after the loop covers all four runs.
        err.str("");
        EXPECT_EQ(GetParam().run(folder.path(), out, err), kExitUnreadable) << stray;
        EXPECT_EQ(err.str(), "orvelle: " + folder.path().string() + lacks) << stray;
    }
    EXPECT_EQ(out.str(), "") << "nothing was played";
}

INSTANTIATE_TEST_SUITE_P(Commands, NotAPackage, ::testing::ValuesIn(kCommands),
                         [](const auto& each) { return std::string(each.param.name); });

// Each kind of package file on its own makes the folder a package.
TEST(PackageProblem, AnyOneFileAPackageIsMadeOfMakesAPackage) {
    for (const char* file : {"scenes/main.csb", "title.csb", "pictures.txt", "pictures.d/a.txt",
                             "sounds.txt", "sounds.d/b.txt"}) {
        // A new folder each turn, so that a file from an earlier turn cannot make this one a
        // package.
        enginetest::TempFolder folder{"orvelle-package"};
        fs::create_directories((folder.path() / file).parent_path());
        // The same line goes into each kind of file, so only its place and name can decide, not
        // what it holds.
        std::ofstream(folder.path() / file) << "# one file\n";
        EXPECT_EQ(packageProblem(folder.path()), std::nullopt) << file;
    }
    enginetest::TempFolder folder{"orvelle-package"};
    // Creates main.csb itself as a directory: the name fits a layout, but only a file counts.
    fs::create_directories(folder.path() / "scenes" / "main.csb");
    EXPECT_NE(packageProblem(folder.path()), std::nullopt) << "a folder named like a layout";
    // A path that does not exist gets a message of its own, not the list of what a package lacks,
    // and it comes without a line end.
    EXPECT_EQ(packageProblem(folder.path() / "nowhere"),
              "orvelle: no package at " + (folder.path() / "nowhere").string());
}

}  // namespace
}  // namespace orvelle
