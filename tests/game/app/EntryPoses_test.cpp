// Every layout of the package shows, in its node tree, what its first animation starts from:
// what a scene shows during its entrance fade is what its animations then start from.
#include <string>

#include "game/support/GameHarness.hpp"
#include "host/EntryPoses.hpp"

namespace gametest {
namespace {

class PackageEntryPoses : public GameTest {};

TEST_F(PackageEntryPoses, NoNodeJumpsWhenItsLayoutsFirstAnimationStarts) {
    toMainMenu();  // the game has set its search paths
    std::string found;
    for (const host::PoseMismatch& mismatch : host::entryPoseMismatches(device.engine())) {
        found += "\n  " + mismatch.describe();
    }
    EXPECT_EQ(found, "") << "lay these nodes out as their animation starts";
}

}  // namespace
}  // namespace gametest
