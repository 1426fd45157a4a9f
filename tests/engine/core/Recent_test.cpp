// The bounded record behind the journal and the audio events: marks stay valid as old items
// drop out, and reading since a mark never returns what came before it.
#include "engine/core/Recent.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> all(const engine::Recent<int>::Range& range) {
    return {range.begin(), range.end()};
}

TEST(Recent, KeepsTheLatestItemsAndMarksCountEveryItemEverPushed) {
    engine::Recent<int> recent(3);
    const std::size_t start = recent.mark();
    for (int i = 1; i <= 5; ++i) {
        recent.push(i);
    }
    EXPECT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent.mark(), start + 5);
    EXPECT_THAT(all(recent.since(0)), ::testing::ElementsAre(3, 4, 5));
    EXPECT_FALSE(recent.keptSince(0)) << "items 1 and 2 are gone";
    EXPECT_TRUE(recent.keptSince(2));
    EXPECT_THAT(all(recent.since(3)), ::testing::ElementsAre(4, 5));
    EXPECT_THAT(all(recent.since(recent.mark())), ::testing::IsEmpty());
    EXPECT_THAT(all(recent.since(recent.mark() + 7)), ::testing::IsEmpty());
}

TEST(Recent, AMarkTakenBeforeTheDropsStillReadsOnlyWhatFollowedIt) {
    engine::Recent<int> recent(2);
    recent.push(1);
    const std::size_t mark = recent.mark();
    recent.push(2);
    recent.push(3);
    EXPECT_TRUE(recent.keptSince(mark));
    EXPECT_THAT(all(recent.since(mark)), ::testing::ElementsAre(2, 3));
    recent.push(4);
    EXPECT_FALSE(recent.keptSince(mark));
    EXPECT_THAT(all(recent.since(mark)), ::testing::ElementsAre(3, 4));
}

}  // namespace
