#pragma once

#include "game/support/WardrobeTest.hpp"

namespace gametest {

// The bride's categories by number, as the scene names their thumbnails.
inline constexpr WardrobeScene kBride{
    .tile = "brideDressUp",
    .sceneClass = "GamePlaySceneDressUp",
    .categories = {"crown", "dress", "firak", "flower", "earRings", "shoes"},
};

// The bride dress-up reached from the hub as a player does, its entrance transition over.
class DressUpTest : public WardrobeTest {
  protected:
    DressUpTest() : WardrobeTest(kBride) {}
};

}  // namespace gametest
