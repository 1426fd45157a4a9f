// A node's list of actions: the first in place, the rest behind it, kept in run order as
// entries are removed across that boundary.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "action/ActionList.hpp"
#include "engine/action/Actions.hpp"

namespace engine::testing {
namespace {

struct Listed {
    ActionList list;
    std::array<Action*, 4> made{};

    Listed() {
        for (std::size_t i = 0; i < made.size(); ++i) {
            ActionPtr action = act::wait(static_cast<double>(i));
            made[i] = action.get();
            list.push_back({std::move(action)});
        }
    }
    void expectOrder(std::initializer_list<std::size_t> order) const {
        ASSERT_EQ(list.size(), order.size());
        std::size_t at = 0;
        for (std::size_t index : order) {
            EXPECT_EQ(list[at++].action.get(), made[index]) << "slot " << at - 1;
        }
    }
};

TEST(ActionListTest, RemovingTheFirstMovesTheRestUpInOrder) {
    Listed listed;
    listed.list.erase(0);
    listed.expectOrder({1, 2, 3});
    listed.list.erase(1);
    listed.expectOrder({1, 3});
}

TEST(ActionListTest, DroppingTheEndedKeepsTheOthersInOrder) {
    Listed listed;
    listed.list[2].action.reset();  // an entry the runner has emptied
    listed.list[0].action->stop();
    listed.list.dropEnded();
    listed.expectOrder({1, 3});
    EXPECT_EQ(listed.list.find(listed.made[3]), 1u);
    EXPECT_EQ(listed.list.find(listed.made[0]), listed.list.size());
    listed.list.clear();
    EXPECT_TRUE(listed.list.empty());
}

}  // namespace
}  // namespace engine::testing
