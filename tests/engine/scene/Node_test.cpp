// The node tree: drawing order, life in the running tree, lookups and copies.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Faults.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/LoggingNode.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Node;

using enginetest::LoggingNode;

// A parent owns its children: a copy or a move would split who owns a subtree.
static_assert(!std::is_copy_constructible_v<Node> && !std::is_copy_assignable_v<Node>);
// addChild hands out raw pointers and parent() is compared by address, so a node has to stay where
// it was made.
static_assert(!std::is_move_constructible_v<Node> && !std::is_move_assignable_v<Node>);

// Builds trees by hand, outside any scene, so a test calls onEnter itself to set a tree running.
// The nodes share one log, and its order shows the order of enter, exit and destruction. They
// belong to the tests or to a derived fixture, so they die before log does.
class NodeTree : public ::testing::Test {
  protected:
    // The node comes back unattached, which lets a test set whenEntered or add children before
    // giving it to a parent.
    std::unique_ptr<LoggingNode> make(std::string name) {
        return std::make_unique<LoggingNode>(test.engine(), std::move(name), log);
    }
    // Lists direct children in stored order, the order the z tests are about.
    static std::vector<std::string> names(const Node& parent) {
        std::vector<std::string> result;
        for (const auto& child : parent.children()) {
            result.push_back(child->name());
        }
        return result;
    }

    enginetest::TestEngine test;
    std::vector<std::string> log;
};

TEST_F(NodeTree, KeepsChildrenByZThenByArrival) {
    auto root = make("root");
    root->addChild(make("a"), 0);
    Node* b = root->addChild(make("b"), -1);
    root->addChild(make("c"), 0);
    root->addChild(make("d"), 1);
    root->addChild(make("e"), -1);
    // b and e share z -1 and a and c share z 0; within each pair the one added first stays in
    // front in the list.
    EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    // A change of z reorders the parent's list within the call: a goes from third place, at z 0,
    // to last, behind d at z 1.
    root->findChild("a")->setLocalZ(2);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
    // Moving b among the z 0 children puts it by its arrival, ahead of the later c.
    b->setLocalZ(0);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"e", "b", "c", "d", "a"}));
    EXPECT_EQ(b->parent(), root.get());
}

TEST_F(NodeTree, AChildAddedToARunningParentIsEnteredWithItsSubtree) {
    auto root = make("root");
    root->onEnter();
    root->onEntranceFinished();
    log.clear();

    auto child = make("child");
    child->addChild(make("grandchild"));
    Node* added = root->addChild(std::move(child));
    // The parent enters before its child, both inside addChild. No finished entry follows,
    // although the root's own entrance has already finished.
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "grandchild enter"}));
    EXPECT_TRUE(added->running());
    EXPECT_TRUE(added->children().front()->running());
}

TEST_F(NodeTree, AChildAddedByAnEnterHandlerIsEnteredOnce) {
    auto root = make("root");
    auto first = make("first");
    // Adds to the root's list while the root is still going through it to enter its children.
    first->whenEntered = [&] { root->addChild(make("late")); };
    root->addChild(std::move(first));
    root->addChild(make("second"));

    root->onEnter();
    // late stands after second in the list but enters first: the root already counts as running,
    // so addChild enters it on the spot. When the root's walk then reaches late it must not enter
    // it again.
    EXPECT_EQ(
        log, (std::vector<std::string>{"root enter", "first enter", "late enter", "second enter"}));
}

TEST_F(NodeTree, ASiblingRemovedByAnEnterHandlerIsSkipped) {
    auto root = make("root");
    auto first = make("first");
    first->whenEntered = [&] { root->findChild("second")->removeFromParent(); };
    root->addChild(std::move(first));
    root->addChild(make("second"));

    root->onEnter();
    // second was destroyed before its turn, so it has no enter entry, and no exit entry either,
    // because it never ran. The walk must not touch the freed node.
    EXPECT_EQ(log, (std::vector<std::string>{"root enter", "first enter", "second destroyed"}));
}

TEST_F(NodeTree, DetachingARunningSubtreeExitsItAndHandsItBack) {
    auto root = make("root");
    auto* branch = root->addChild(make("branch"));
    branch->addChild(make("leaf"));
    root->onEnter();
    log.clear();

    // Ownership moves to the caller, so branch stays valid and nothing is destroyed. Dropping the
    // result would destroy the subtree.
    std::unique_ptr<Node> detached = branch->detachFromParent();
    ASSERT_EQ(detached.get(), branch);
    EXPECT_EQ(log, (std::vector<std::string>{"branch exit", "leaf exit"}));
    EXPECT_EQ(detached->parent(), nullptr);
    EXPECT_FALSE(detached->running());
    EXPECT_EQ(root->findChild("branch"), nullptr);
    // A node without a parent has no owner to hand it back, so a second detach gives null.
    EXPECT_EQ(detached->detachFromParent(), nullptr);
}

TEST_F(NodeTree, RemovingFromTheParentExitsThenDestroys) {
    auto root = make("root");
    root->addChild(make("branch"))->addChild(make("leaf"));
    root->onEnter();
    log.clear();

    root->findChild("branch")->removeFromParent();
    // The whole subtree exits before any of it is destroyed. branch logs its destruction ahead of
    // leaf because a node's own destructor runs before the children it owns are freed.
    EXPECT_EQ(log, (std::vector<std::string>{"branch exit", "leaf exit", "branch destroyed",
                                             "leaf destroyed"}));
    EXPECT_TRUE(root->children().empty());
}

TEST_F(NodeTree, OpacityIsClampedToTheByteRange) {
    // Both limits are tried from the inside and the outside: 255 is kept as it is, while 300 comes
    // back as 255 and does not wrap round to 44.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
    Node node(test.engine());
    for (auto [given, kept] : cases) {
        node.setOpacity(given);
        EXPECT_EQ(node.opacity(), kept) << "given " << given;
    }
}

TEST_F(NodeTree, FindDescendantSearchesDepthFirst) {
    auto root = make("root");
    auto* branch = root->addChild(make("branch"));
    Node* deep = branch->addChild(make("twig"))->addChild(make("target"));
    root->addChild(make("target"));

    // Two nodes are called target. The one under branch and twig wins although the other is a
    // direct child of the root, because branch is searched to its end first.
    EXPECT_EQ(root->findDescendant("target"), deep);
    // The search begins below the node it is called on, so the root does not find itself.
    EXPECT_EQ(root->findDescendant("root"), nullptr);
    EXPECT_EQ(root->findChild("twig"), nullptr);
    EXPECT_EQ(root->findDescendant("missing"), nullptr);
}

// Adds a fixed tree, stage over girl over faceBone, for lookups by name and path. The tree is
// never entered, so lookups have to work on nodes that are not running. root is a member of the
// derived class and so is destroyed before log and the engine.
class NodeLookup : public NodeTree {
  protected:
    void SetUp() override {
        root = make("stage");
        auto* girl = root->addChild(make("girl"));
        girl->addChild(make("faceBone"));
    }
    // Gives the engine's own list, not a copy, so each call sees the faults reported up to then.
    const std::vector<engine::Fault>& faults() { return test->faults().all(); }

    std::unique_ptr<LoggingNode> root;
};

TEST_F(NodeLookup, FindsChildrenAndPathsWithoutAFault) {
    Node* face = root->path({"girl", "faceBone"});
    EXPECT_EQ(face, root->findChild("girl")->findChild("faceBone"));
    EXPECT_EQ(root->child("girl"), root->findChild("girl"));
    EXPECT_TRUE(faults().empty());
}

TEST_F(NodeLookup, FindPathWalksSlashJoinedNamesWithoutAFault) {
    Node* girl = root->findChild("girl");
    Node* face = girl->findChild("faceBone");
    // The two pointers are the results expected for one text from the two starts. faceBone alone
    // shows the difference: it is no child of the root, so the default start gives null, while
    // Anywhere finds it under girl.
    struct Case {
        std::string_view path;
        Node* fromChild;
        Node* fromAnywhere;
    };
    // One rule for both starts: a trailing, leading or doubled '/' names nothing.
    const Case cases[] = {
        {"", root.get(), nullptr},
        {"girl", girl, girl},
        {"girl/faceBone", face, face},
        {"faceBone", nullptr, face},
        {"girl/crown", nullptr, nullptr},
        {"faceBone/girl", nullptr, nullptr},
        {"girl/faceBone/", nullptr, nullptr},
        {"girl//faceBone", nullptr, nullptr},
        {"/girl", nullptr, nullptr},
    };
    for (std::string_view broken : {"girl/", "//", "/", "a//b"}) {
        EXPECT_FALSE(engine::isNodePath(broken)) << broken;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(root->findPath(c.path), c.fromChild) << "path \"" << c.path << "\"";
        EXPECT_EQ(root->findPath(c.path, engine::PathStart::Anywhere), c.fromAnywhere)
            << "path \"" << c.path << "\" anywhere";
    }
    // Misses and malformed paths alike come back from findPath as null without a report, so it
    // suits names that may be absent; path and child report a miss.
    EXPECT_TRUE(faults().empty());
}

TEST_F(NodeLookup, TheTypedPathTakesTheSameTextAsFindPath) {
    Node* face = root->findPath("girl/faceBone");
    EXPECT_EQ(root->path("girl/faceBone"), face);
    EXPECT_EQ(root->path({"girl", "faceBone"}), face);
    EXPECT_TRUE(faults().empty());

    Node* trailing = root->path("girl/faceBone/");
    // The trailing '/' leaves an empty last name. The lookup does not fall back to faceBone, the
    // last name that did match, and this is the only fault of the test.
    EXPECT_NE(trailing, face);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].detail, "an empty name names no node");
}

TEST_F(NodeLookup, AMissingChildIsReportedOnceAndAUsableStandInComesBack) {
    auto* crown = root->path<engine::Sprite>({"girl", "crown"});
    ASSERT_NE(crown, nullptr);
    // The sprite handed back hangs under no parent, so changes made to it do not show in the tree.
    EXPECT_EQ(crown->parent(), nullptr);
    crown->setPicture("");
    crown->setPosition({1, 2});
    EXPECT_EQ(crown->position(), (engine::Vec2{1, 2}));
    // The same lookup from the same node misses again; the counts below stay at one, both in the
    // fault list and in the platform's errors.
    root->path<engine::Sprite>({"girl", "crown"});

    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "node");
    EXPECT_EQ(faults()[0].what, "girl/crown");
    EXPECT_EQ(faults()[0].lookedIn, "stage");
    ASSERT_EQ(test.platform().errors.size(), 1u);
    EXPECT_NE(test.platform().errors[0].find("girl/crown"), std::string::npos);
}

TEST_F(NodeLookup, AChildOfTheWrongKindIsAFaultThatNamesBothKinds) {
    Node* girl = root->findChild("girl");
    auto* face = girl->child<engine::Sprite>("faceBone");
    // faceBone exists but is no sprite, so the caller gets another object and not the real node
    // under a wrong type.
    EXPECT_NE(face, girl->findChild("faceBone"));
    ASSERT_EQ(faults().size(), 1u);
    // lookedIn is the path from the root down to the node that was asked, here girl, not just that
    // node's name.
    EXPECT_EQ(faults()[0].lookedIn, "stage/girl");
    EXPECT_NE(faults()[0].detail.find("node"), std::string::npos);
    EXPECT_NE(faults()[0].detail.find("sprite"), std::string::npos);
}

TEST_F(NodeLookup, AnEmptyNameMatchesNoNodeNotEvenAnUnnamedOne) {
    Node* unnamed = root->addChild(std::make_unique<Node>(test.engine()));
    Node* girl = root->findChild("girl");
    EXPECT_EQ(root->findChild(""), nullptr);
    EXPECT_EQ(root->findDescendant(""), nullptr);

    // A braced list is evaluated from left to right, which fixes the order of the three faults
    // checked below.
    const std::vector<Node*> found{root->child(""), root->path({"girl", ""}), girl->child("")};

    for (Node* node : found) {
        EXPECT_NE(node, unnamed);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), nullptr) << "a detached stand-in";
    }
    ASSERT_EQ(faults().size(), 3u);
    // The names are joined with '/', so girl and an empty name give "girl/". The first and third
    // faults have the same text but differ in where the lookup began, so both are reported.
    const std::vector<std::pair<std::string, std::string>> reported{
        {"", "stage"}, {"girl/", "stage"}, {"", "stage/girl"}};
    for (std::size_t i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(faults()[i].what, reported[i].first);
        EXPECT_EQ(faults()[i].lookedIn, reported[i].second);
        EXPECT_EQ(faults()[i].detail, "an empty name names no node");
    }
}

TEST_F(NodeTree, CloneCopiesPropertiesAndSubtreeButNotLife) {
    auto root = make("root");
    root->setPosition({1, 2});
    root->setAnchor({0.25, 0.75});
    root->setScale(2, 3);
    root->setRotation(45);
    root->setContentSize({10, 20});
    root->setVisible(false);
    root->setOpacity(100);
    root->setColor({1, 2, 3});
    root->setTouchTarget(true);
    root->addChild(make("back"), -1);
    root->addChild(make("front"), 5)->addChild(make("leaf"));
    // The original has to be running, or the check that the copy is not would prove nothing.
    root->onEnter();

    std::unique_ptr<Node> copy = root->clone();
    EXPECT_EQ(copy->name(), "root");
    EXPECT_EQ(copy->position(), root->position());
    EXPECT_EQ(copy->anchor(), root->anchor());
    EXPECT_EQ(copy->scaleX(), 2);
    EXPECT_EQ(copy->scaleY(), 3);
    EXPECT_EQ(copy->rotation(), 45);
    EXPECT_EQ(copy->contentSize(), root->contentSize());
    EXPECT_FALSE(copy->visible());
    EXPECT_EQ(copy->opacity(), 100);
    EXPECT_EQ(copy->color(), (engine::Color3{1, 2, 3}));
    EXPECT_TRUE(copy->touchTarget());
    // The flag was set on the root alone, and the copy must not spread it to the children.
    EXPECT_FALSE(copy->findChild("back")->touchTarget());
    EXPECT_FALSE(copy->running());
    EXPECT_EQ(names(*copy), (std::vector<std::string>{"back", "front"}));
    // The z value is copied along with the order; without it a later change of z in the copy would
    // sort against wrong values.
    EXPECT_EQ(copy->children()[0]->localZ(), -1);
    ASSERT_NE(copy->findChild("front")->findChild("leaf"), nullptr);
    // Parent links have to lead within the copy. A link to the original's front would tie the two
    // trees together.
    EXPECT_EQ(copy->findChild("front")->findChild("leaf")->parent(), copy->findChild("front"));

    copy->findChild("front")->setPosition({9, 9});
    // The original's child stays at its starting position, so the copy has children of its own and
    // does not share them.
    EXPECT_EQ(root->findChild("front")->position(), (engine::Vec2{0, 0}));
}

}  // namespace
