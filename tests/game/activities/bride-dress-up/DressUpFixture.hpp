#pragma once

#include "game/support/ActivityTest.hpp"

namespace gametest {

// The categories by number, as the scene names their thumbnails.
inline constexpr const char* kCategoryNames[] = {"crown",  "dress",    "firak",
                                                 "flower", "earRings", "shoes"};

// The bride dress-up reached from the hub as a player does, its entrance transition over.
class DressUpTest : public ActivityTest {
  protected:
    DressUpTest() : ActivityTest({"brideDressUp", "GamePlaySceneDressUp", kCategoryNames}) {}

    // Shows the item and taps its thumbnail.
    void choose(int category, int item);
};

}  // namespace gametest
