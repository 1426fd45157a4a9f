/*
 * Checks how layout files become node trees and timelines, and what is left when a file is
 * missing, malformed or too large. One group of tests reads layouts from the engine tests'
 * package; the other writes its own files into a temporary folder and starts an engine on it. Both
 * ask the engine's Layouts for an instance, walk the tree by path, then compare the recorded
 * faults and the number of cached files. A layout that fails still yields a usable node, so most
 * tests look at the fault list as well as at the tree.
 */
#include "engine/layout/Layouts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Textures.hpp"
#include "engine/layout/LayoutFixture.hpp"
#include "engine/scene/LoadingBar.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace {

using engine::Size;
using engine::Vec2;
using layouttest::at;

class LayoutsTest : public layouttest::LayoutTest {};

// One row of the expected tree. The path runs from the stage's root, and it is printed with each
// failed check so that the row can be found.
struct NodeExpectation {
    const char* path;
    std::string_view kind;
    Vec2 position;
    Size size;
    Vec2 anchor;
};

TEST_F(LayoutsTest, BuildsTheTreeWithItsAttributesAndDefaults) {
    const std::unique_ptr<engine::Node> stage = layouts().instance("stage.csb");
    EXPECT_EQ(stage->name(), "stage");
    EXPECT_EQ(stage->parent(), nullptr);
    // Sizes come from the pictures unless size= is given; pictures default to a centred
    // anchor, other nodes to the bottom left; the nested root keeps its own anchor.
    const NodeExpectation expected[] = {
        {"", "node", {0, 0}, {960, 640}, {0, 0}},
        {"bg", "sprite", {480, 320}, {960, 640}, {0.5, 0.5}},
        {"bg/lock", "sprite", {70, 20}, {40, 50}, {0.5, 0.5}},
        {"bg/badge", "sprite", {0, 0}, {10, 12}, {0, 1}},
        {"girl", "node", {480, 300}, {200, 400}, {0.5, 0}},
        {"girl/centreBone_0", "node", {100, 100}, {0, 0}, {0, 0}},
        {"girl/centreBone_0/head", "sprite", {0, 150}, {80, 90}, {0.5, 0.5}},
        {"shine", "particle", {100, 200}, {0, 0}, {0, 0}},
        {"LoadingBar_0", "bar", {480, 100}, {300, 20}, {0.5, 0.5}},
        {"buttons", "node", {10, 20}, {0, 0}, {0, 0}},
        {"buttons/ok", "node", {0, 0}, {0, 0}, {0, 0}},
    };
    // A missing path fails inside at(), which then hands back the root, so the loop goes on and
    // the remaining rows are still checked.
    for (const NodeExpectation& e : expected) {
        const engine::Node& node = at(*stage, e.path);
        EXPECT_EQ(node.kind(), e.kind) << e.path;
        EXPECT_EQ(node.position(), e.position) << e.path;
        EXPECT_EQ(node.contentSize(), e.size) << e.path;
        EXPECT_EQ(node.anchor(), e.anchor) << e.path;
    }

    // The cast is to a reference, so a node of another class throws std::bad_cast and fails the
    // test instead of giving a null pointer.
    const auto& badge = dynamic_cast<const engine::Sprite&>(at(*stage, "bg/badge"));
    EXPECT_EQ(badge.picture(), "pictures/lock.png");
    EXPECT_EQ(badge.color(), (engine::Color3{0xff, 0x80, 0x00}));
    EXPECT_EQ(at(*stage, "bg/lock").localZ(), 2);
    EXPECT_EQ(at(*stage, "girl").scaleX(), 0.5);
    EXPECT_EQ(at(*stage, "girl").scaleY(), 0.5);
    EXPECT_FALSE(dynamic_cast<engine::ParticleEffect&>(at(*stage, "shine")).active());
    EXPECT_EQ(dynamic_cast<engine::ParticleEffect&>(at(*stage, "shine")).file(),
              "particles/shine.plist");
    EXPECT_EQ(dynamic_cast<engine::LoadingBar&>(at(*stage, "LoadingBar_0")).percent(), 40);
    const engine::Node& buttons = at(*stage, "buttons");
    EXPECT_FALSE(buttons.visible());
    EXPECT_EQ(buttons.opacity(), 128);
    EXPECT_EQ(buttons.rotation(), 90);
    // The message after << is evaluated only when the check fails, that is when there is a fault,
    // so front() is never called on an empty list.
    EXPECT_TRUE(faults().empty()) << faults().front().describe();
}

TEST_F(LayoutsTest, ChildrenAreInDrawingOrder) {
    const std::unique_ptr<engine::Node> stage = layouts().instance("stage.csb");
    std::vector<std::string> names;
    for (const auto& child : stage->children()) {
        names.push_back(child->name());
    }
    // These are the root's direct children only. The centreBone_0 here is a different node from
    // girl/centreBone_0, which is why the other tests reach nodes by full path.
    EXPECT_EQ(names, (std::vector<std::string>{"buttons", "bg", "girl", "shine", "LoadingBar_0",
                                               "centreBone_0"}));
    // The badge comes before its sibling, the lock, whose z is 2.
    EXPECT_EQ(at(*stage, "bg").children().front()->name(), "badge");
}

TEST_F(LayoutsTest, InstancesAreIndependentCopiesSharingTheirPictures) {
    const std::unique_ptr<engine::Node> first = layouts().instance("stage.csb");
    const std::unique_ptr<engine::Node> second = layouts().instance("stage.csb");
    // Three kinds of change to the first tree: a moved node, a scaled node deep inside the nested
    // layout, and a removed node. None may show in the second.
    at(*first, "bg").setPosition({1, 2});
    at(*first, "girl/centreBone_0").setScale(3);
    at(*first, "buttons/ok").removeFromParent();

    EXPECT_EQ(at(*second, "bg").position(), (Vec2{480, 320}));
    EXPECT_EQ(at(*second, "girl/centreBone_0").scaleX(), 1);
    EXPECT_NE(at(*second, "buttons").findChild("ok"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(at(*first, "bg")).texture(),
              dynamic_cast<engine::Sprite&>(at(*second, "bg")).texture());
    // The cache counts files, not instances: two stages, each with a girl, still make two entries.
    EXPECT_EQ(layouts().cached(), 2u) << "the stage and the girl it nests";
}

TEST_F(LayoutsTest, AMissingLayoutIsAFaultAndAnEmptyStandInComesBack) {
    const std::unique_ptr<engine::Node> standIn = layouts().instance("nowhere.csb");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->name(), "nowhere.csb");
    EXPECT_TRUE(standIn->children().empty());
    // ASSERT rather than EXPECT, because the lines below index the list and must not run when it
    // is empty.
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "layout");
    EXPECT_EQ(faults()[0].what, "nowhere.csb");
    // The places tried, in order: the name as given, then the name under the "scenes" search path
    // that the fixture adds.
    EXPECT_EQ(faults()[0].lookedIn, "nowhere.csb, scenes/nowhere.csb");

    // A timeline for a missing file is likewise an object without animations, not null, so callers
    // can use it without a check.
    const std::unique_ptr<engine::Timeline> timeline = layouts().timeline("nowhere.csb");
    EXPECT_EQ(timeline->file(), "nowhere.csb");
    EXPECT_TRUE(timeline->data().animations.empty());
    EXPECT_EQ(faults().size(), 1u) << "the same fault, once";
}

TEST_F(LayoutsTest, AMalformedLayoutIsReportedWithFileAndLineAndTreatedAsMissing) {
    const std::unique_ptr<engine::Node> standIn = layouts().instance("broken.csb");
    EXPECT_EQ(standIn->name(), "broken.csb");
    EXPECT_TRUE(standIn->children().empty());
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "layout");
    EXPECT_EQ(faults()[0].what, "broken.csb");
    EXPECT_EQ(faults()[0].detail, "scenes/broken.csb:3: unknown type \"sprit\"");
    // A file that fails to parse takes no place in the cache.
    EXPECT_EQ(layouts().cached(), 0u);
}

TEST_F(LayoutsTest, AMissingPictureOrParticleFileIsReportedOnceAndTheNodeStillWorks) {
    const std::unique_ptr<engine::Node> first = layouts().instance("lost.csb");
    const std::unique_ptr<engine::Node> second = layouts().instance("lost.csb");
    // Two instances with two missing files each still give two faults, the picture's and then the
    // particle's.
    ASSERT_EQ(faults().size(), 2u);
    EXPECT_EQ(faults()[0].kind, "picture");
    EXPECT_EQ(faults()[0].what, "pictures/missing.png");
    EXPECT_EQ(faults()[1].kind, "particle");
    EXPECT_EQ(faults()[1].what, "particles/none.plist");
    EXPECT_EQ(faults()[1].detail, "scenes/lost.csb:4: no particle file by that name")
        << "named by the line that asks for it";

    // Taken from the second instance, whose faults had already been reported, to show that silence
    // does not mean a lesser node.
    auto& ghost = dynamic_cast<engine::Sprite&>(at(*second, "ghost"));
    EXPECT_EQ(ghost.texture(), nullptr);
    EXPECT_EQ(ghost.picture(), "pictures/missing.png");
    // There is no texture to measure, so the size has to come from the layout itself.
    EXPECT_EQ(ghost.contentSize(), (Size{30, 40}));
    ghost.setPosition({5, 6});
    EXPECT_EQ(ghost.boundingBox().size, (Size{30, 40}));
    EXPECT_EQ(dynamic_cast<engine::ParticleEffect&>(at(*second, "dust")).file(),
              "particles/none.plist");
}

TEST_F(LayoutsTest, ALayoutThatIncludesItselfIsCutAtTheLoop) {
    const std::unique_ptr<engine::Node> mirror = layouts().instance("mirror.csb");
    EXPECT_EQ(mirror->name(), "mirror");
    // The entry that would start the loop stays in the tree as an empty node.
    EXPECT_TRUE(at(*mirror, "again").children().empty());
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "layout");
    EXPECT_EQ(faults()[0].detail, "scenes/mirror.csb:2: the layout includes itself");
}

// Layouts written on the fly into a package of their own.
class LayoutFilesTest : public ::testing::Test {
  protected:
    // Opening the stream truncates the file, so writing a name again replaces its text. The stream
    // is a temporary that closes at the end of the statement, so the text is on disk before an
    // engine looks for it.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(package.path() / "scenes");
        std::ofstream(package.path() / "scenes" / name) << text;
    }
    // The result is a pointer to a TestEngine, whose own -> leads to the engine; hence (*test)->
    // in the tests.
    std::unique_ptr<enginetest::TestEngine> engineOnPackage() {
        auto test = std::make_unique<enginetest::TestEngine>(
            enginetest::TestEngineDesc{.package = package.path(), .pictures = {}, .strict = false});
        (*test)->files().addSearchPath("scenes");
        return test;
    }

    // A member of the fixture, so it outlives the engines, which are locals of the test bodies.
    enginetest::TempFolder package{"orvelle-layouts"};
};

TEST_F(LayoutFilesTest, AFileIsParsedOnceWhateverNameReachesIt) {
    write("x.csb", "node one\n");
    auto test = engineOnPackage();
    engine::Layouts& layouts = (*test)->layouts();
    EXPECT_EQ(layouts.instance("x.csb")->name(), "one");

    // The file changes on disk while its first parse is cached, so "one" below proves that it was
    // not read again.
    write("x.csb", "node two\n");
    EXPECT_EQ(layouts.instance("x.csb")->name(), "one");
    // Both names lead to the same file, and the count of one shows that they share an entry.
    EXPECT_EQ(layouts.instance("scenes/x.csb")->name(), "one");
    EXPECT_EQ(layouts.cached(), 1u);

    layouts.clear();
    EXPECT_EQ(layouts.cached(), 0u);
    EXPECT_EQ(layouts.instance("x.csb")->name(), "two");
}

// Nodes and levels of layout nodes in a tree.
std::size_t countNodes(const engine::Node& node) {
    // Starts at one for the node itself: a root with two leaves counts 3.
    std::size_t count = 1;
    for (const auto& child : node.children()) {
        count += countNodes(*child);
    }
    return count;
}
// A leaf has depth 1, and a chain of three nodes depth 3.
std::size_t depthOf(const engine::Node& node) {
    std::size_t deepest = 0;
    for (const auto& child : node.children()) {
        deepest = std::max(deepest, depthOf(*child));
    }
    return deepest + 1;
}

// A chain of `levels` layouts, each of which includes the next `fanOut` times.
struct NestingCase {
    // The files are l0.csb up to l(levels - 1).csb; the last includes nothing.
    std::size_t levels;
    std::size_t fanOut;
    const char* cut;  // why the expansion is cut, and where; "" for not at all
};

// LayoutFilesTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LayoutNesting : public LayoutFilesTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(LayoutNesting, ExpansionIsBoundedInDepthAndNodesAndWhatIsCutIsReported) {
    const NestingCase& c = GetParam();
    for (std::size_t level = 0; level < c.levels; ++level) {
        std::string text = "node l" + std::to_string(level) + "\n";
        for (std::size_t copy = 0; level + 1 < c.levels && copy < c.fanOut; ++copy) {
            text += "  layout c" + std::to_string(copy) + " file=l" + std::to_string(level + 1) +
                    ".csb\n";
        }
        write("l" + std::to_string(level) + ".csb", text);
    }
    auto test = engineOnPackage();
    const std::unique_ptr<engine::Node> root = (*test)->layouts().instance("l0.csb");
    EXPECT_LE(countNodes(*root), engine::Layouts::kMostNodes);
    // The entry where a layout is cut stays, as an empty node.
    EXPECT_LE(depthOf(*root), engine::Layouts::kMostNestingLevels + 1);
    const auto& faults = (*test)->faults().all();
    if (*c.cut == '\0') {
        EXPECT_TRUE(faults.empty());
        // Sixteen files give a depth of 16, not 31, because an included root takes the place of
        // its entry instead of hanging below it.
        EXPECT_EQ(depthOf(*root), c.levels);
        return;
    }
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].kind, "layout");
    // Only the first fault is compared, so the test does not settle whether others follow it.
    EXPECT_EQ(faults[0].detail, c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, LayoutNesting,
    ::testing::Values(
        NestingCase{16, 1, ""},
        NestingCase{
            20, 1,
            "scenes/l15.csb:2: layouts nest deeper than 16 levels; \"l16.csb\" is cut there"},
        // 2^14 - 1 nodes in full: the root keeps one copy of the 8191 nodes below it.
        NestingCase{14, 2,
                    "scenes/l0.csb:3: the layout would build more than 10000 nodes; \"l1.csb\" is "
                    "cut there"}));

// Lines count from 1. The message is searched for within the fault's detail, so the rest of the
// wording may change freely.
struct MalformedCase {
    const char* text;
    int line;
    const char* message;  // a part of the message
};

TEST_F(LayoutFilesTest, EachKindOfMistakeIsReportedWithItsLine) {
    const MalformedCase cases[] = {
        {"node a\n  sprit b\n", 2, "unknown type \"sprit\""},
        {"node a\n   node b\n", 2, "bad indentation"},
        {"node a\n\tnode b\n", 2, "bad indentation"},
        {"node a\n  node b\n      node c\n", 3, "bad indentation"},
        {"  node a\n", 1, "bad indentation"},
        {"node a\nnode b\n", 2, "a second root"},
        {"node a\n  node\n", 2, "needs a name"},
        {"node a\n  node b pos=1\n", 2, "bad value \"1\" for pos"},
        {"node a\n  node b opacity=300\n", 2, "bad value \"300\" for opacity"},
        {"node a\n  node b z=1.5\n", 2, "bad value \"1.5\" for z"},
        {"node a\n  node b visible=yes\n", 2, "bad value \"yes\" for visible"},
        {"node a\n  node b color=#fff\n", 2, "bad value \"#fff\" for color"},
        {"node a\n  node b colour=#ffffff\n", 2, "bad attribute \"colour\""},
        {"node a\n  sprite b file=x.plist\n", 2, "bad attribute \"file\""},
        {"node a\n  node b picture=x.png\n", 2, "bad attribute \"picture\""},
        {"node a\n  node b pos\n", 2, "bad attribute \"pos\""},
        {"node a\n  particle p\n", 2, "needs file="},
        {"node a\n  layout l pos=1,1\n", 2, "needs file="},
        {"node a\nanimation go 0 1\n", 2, "before the \"timeline\" line"},
        {"node a\ntimeline\n", 2, "expected timeline length=FRAMES"},
        {"node a\ntimeline length=10\ntimeline length=10\n", 3, "a second \"timeline\""},
        {"node a\ntimeline length=10\n  node late\n", 3, "after the timeline"},
        {"node a\ntimeline length=10\n  key b 0 pos=1,1\n", 3, "not indented"},
        {"node a\ntimeline length=10\nanimation go 0 10\n", 3, "outside the timeline"},
        {"node a\ntimeline length=10\nanimation go 5 2\n", 3, "bad frame range"},
        {"node a\ntimeline length=10\nanimation go 0\n", 3, "expected animation NAME"},
        {"node a\ntimeline length=10\nanimation go 0 1\nanimation go 2 3\n", 4, "given twice"},
        {"node a\ntimeline length=10\nkey b 3 size=1\n", 3, "bad key property"},
        {"node a\ntimeline length=10\nkey b 3 opacity=-1\n", 3, "bad value"},
        {"node a\ntimeline length=10\nkey b x pos=1,1\n", 3, "bad frame"},
        {"node a\ntimeline length=10\nkey b/ 1 pos=1,1\n", 3, "bad node path"},
        {"node a\ntimeline length=10\nkey b 1\n", 3, "expected key PATH FRAME"},
        {"# nothing but a comment\n", 1, "no root entry"},
    };
    // One engine for all: each case is its own file, so each brings exactly one new fault.
    auto test = engineOnPackage();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const MalformedCase& c = cases[i];
        const std::string name = "bad" + std::to_string(i) + ".csb";
        write(name, c.text);
        const std::size_t before = (*test)->faults().all().size();
        const std::unique_ptr<engine::Node> standIn = (*test)->layouts().instance(name);
        EXPECT_EQ(standIn->name(), name) << c.text;
        EXPECT_TRUE(standIn->children().empty()) << c.text;
        const auto& faults = (*test)->faults().all();
        ASSERT_EQ(faults.size(), before + 1) << c.text;
        EXPECT_EQ(faults.back().kind, "layout");
        const std::string where = "scenes/" + name + ":" + std::to_string(c.line) + ": ";
        EXPECT_TRUE(faults.back().detail.starts_with(where)) << c.text << "\n"
                                                             << faults.back().detail;
        EXPECT_NE(faults.back().detail.find(c.message), std::string::npos) << c.text << "\n"
                                                                           << faults.back().detail;
        // The whole file is refused, not just the faulty line: in the "given twice" case even the
        // first, well-formed animation is gone.
        EXPECT_TRUE((*test)->layouts().timeline(name)->data().animations.empty());
    }
    EXPECT_EQ((*test)->layouts().cached(), 0u);
}

TEST_F(LayoutFilesTest, CommentsBlankLinesAndColoursReadAsIntended) {
    // Covers a # that opens a comment and one that opens a colour, a line ending in \r\n, a number
    // with an exponent (2e1 is 20), and a step back from c's indentation to d's, which closes both
    // c and b.
    write("ok.csb",
          "# heading\n"
          "node a size=10,10  # trailing comment\n"
          "\n"
          "  node b color=#00ff00 pos=-1.5,2e1\r\n"
          "    node c scale=2,3\n"
          "  node d\n"
          "timeline length=5\n"
          "key b 4 pos=0,0 # comment\n");
    auto test = engineOnPackage();
    const std::unique_ptr<engine::Node> a = (*test)->layouts().instance("ok.csb");
    EXPECT_TRUE((*test)->faults().all().empty()) << (*test)->faults().all().front().describe();
    EXPECT_EQ(at(*a, "b").color(), (engine::Color3{0, 255, 0}));
    EXPECT_EQ(at(*a, "b").position(), (Vec2{-1.5, 20}));
    EXPECT_EQ(at(*a, "b/c").scaleX(), 2);
    EXPECT_EQ(at(*a, "b/c").scaleY(), 3);
    EXPECT_NE(a->findChild("d"), nullptr) << "d is a child of a, not of b";
    // The single key line makes one track, and the comment after it adds nothing.
    EXPECT_EQ((*test)->layouts().timeline("ok.csb")->data().tracks.size(), 1u);
}

}  // namespace
