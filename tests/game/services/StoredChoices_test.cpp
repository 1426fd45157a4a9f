// The values the stored choices hold: the host and earlier saved files read them, so each
// kind keeps its own encoding, and reading a stored value back gives the item chosen.
#include "services/StoredChoices.hpp"

#include <gtest/gtest.h>

namespace {

struct Encoding {
    int item;
    int dressUp;  // what a dress-up key holds for the item
    int cake;     // what a cake key holds for it
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
    *out << "item " << encoding.item;
}

class StoredChoices : public ::testing::TestWithParam<Encoding> {};

TEST_P(StoredChoices, EachKindStoresItsOwnValueAndReadsTheItemBack) {
    const Encoding& e = GetParam();
    EXPECT_EQ(DressUpChoice::store(e.item), e.dressUp);
    EXPECT_EQ(DressUpChoice::item(e.dressUp), e.item);
    EXPECT_EQ(CakeChoice::store(e.item), e.cake);
    EXPECT_EQ(CakeChoice::item(e.cake), e.item);
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, StoredChoices,
                         ::testing::Values(Encoding{1, 0, 1}, Encoding{7, 6, 7},
                                           Encoding{12, 11, 12}));

// A key never written reads as 0: for the dress-up that is item 1, for the cake none.
TEST(StoredChoicesNeverWritten, ReadsAsItemOneForTheDressUpAndNoneForTheCake) {
    EXPECT_EQ(DressUpChoice::item(0), 1);
    EXPECT_EQ(CakeChoice::item(0), 0);
}

}  // namespace
