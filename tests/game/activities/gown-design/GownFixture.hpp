#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {

inline constexpr double kFrame = 1.0 / 60;

// The thumbnail prefixes by category number 1 … 5, as the stage names them.
inline constexpr const char* kThumbnailPrefixes[] = {"firak", "flower", "Udress", "belt",
                                                     "lowerDress"};

// The gown design reached from the hub as a player does, its entrance transition over.
class GownTest : public GameTest {
  protected:
    using GameTest::GameTest;
    void SetUp() override;

    // Waits the second after the entrance at whose end measurement 1 opens.
    void curtainsOpen();
    // A finger down on the tape's grab area; it stays down.
    void touchTape();
    // The finger, with the tape if it holds it, onto the middle of zone k.
    void carryOnto(int k);
    // Measurement k from pick-up until the next one opens (2.666 s after the tape met its
    // zone); the last one until the bride wears her base gown (4.666 s).
    void measure(int k);
    void measureAll();

    // Taps "btn" + c.
    void openCategory(int category);
    // Opens the category and taps the thumbnail of piece i.
    void choose(int category, int piece);
    std::string thumbnail(int category, int piece) const;

    // The stage layout's timeline.
    engine::Timeline& stage() const;
    // A point of the layer's space as the finger touches it.
    engine::Vec2 world(engine::Vec2 layerPoint) const;
    // The node's position in the layer's space (the stage's children are placed in it).
    engine::Vec2 place(const std::string& path) const;
    bool gateOpen() const;
    std::size_t pendingPhotos() const;
};

// Past the five measurements: the design phase.
class GownDesignTest : public GownTest {
  protected:
    using GownTest::GownTest;
    void SetUp() override;
};

}  // namespace gametest
