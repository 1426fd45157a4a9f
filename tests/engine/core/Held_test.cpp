// Held: owns a node until it is given to a parent, then observes it.
#include "engine/core/Held.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Held;
using engine::Node;
using engine::Sprite;

// One owner at a time: a Held moves, and never copies what it owns.
static_assert(!std::is_copy_constructible_v<Held<Node>> && !std::is_copy_assignable_v<Held<Node>>);
static_assert(std::is_nothrow_move_constructible_v<Held<Node>> &&
              std::is_nothrow_move_assignable_v<Held<Node>>);
// Ownership changes hands only where the code says so.
static_assert(std::is_constructible_v<Held<Node>, std::unique_ptr<Sprite>>);
static_assert(!std::is_convertible_v<std::unique_ptr<Node>, Held<Node>>);
static_assert(!std::is_convertible_v<Held<Node>, Node*>);
static_assert(!std::is_convertible_v<Held<Node>, bool>);

TEST(HeldTest, OwnsUntilTakenThenKeepsObservingTheSameObject) {
    enginetest::TestEngine test;
    Node parent(test.engine());
    Held<Node> held(std::make_unique<Sprite>(test.engine()));
    Node* object = held.get();
    ASSERT_TRUE(held.owned());

    parent.addChild(held.take());

    EXPECT_FALSE(held.owned());
    EXPECT_EQ(held.get(), object);
    EXPECT_EQ(parent.children().front().get(), object);
    EXPECT_TRUE(static_cast<bool>(held));
    EXPECT_FALSE(static_cast<bool>(Held<Node>()));
}

TEST(HeldTest, AMoveCarriesOwnershipAndLeavesTheSourceOwningNothing) {
    enginetest::TestEngine test;
    Held<Node> first(std::make_unique<Node>(test.engine()));
    Node* object = first.get();
    Held<Node> second = std::move(first);
    EXPECT_TRUE(second.owned());
    EXPECT_FALSE(first.owned());  // NOLINT(bugprone-use-after-move): what a move leaves
    EXPECT_EQ(second.get(), object);
}

}  // namespace
