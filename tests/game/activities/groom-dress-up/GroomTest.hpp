#pragma once

#include "game/support/WardrobeTest.hpp"

namespace gametest {

// The groom's categories by number, as the scene names their thumbnails.
inline constexpr WardrobeScene kGroom{
    .tile = "groomDressup",
    .sceneClass = "GamePlaySceneDressUp1",
    .categories = {"crown", "shirt", "trousers", "bowTie", "hair", "shoes"},
};

// The groom dress-up reached from the hub, its entrance transition over.
class GroomTest : public WardrobeTest {
  protected:
    GroomTest() : WardrobeTest(kGroom) {}
};

}  // namespace gametest
