// A long session on a phone: hundreds of trips between the hub and an activity must not make
// the engine's records grow with them.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

class RoundTrips : public GameTest {
  protected:
    // Into the bride dress-up from the hub and back through its home button, `count` times.
    void roundTrips(int count) {
        for (int trip = 0; trip < count; ++trip) {
            toActivity("brideDressUp", "GamePlaySceneDressUp");
            device.advance(1);
            device.tap("homeButton");
            reach("GamePlaySceneSelection");
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    std::size_t journalHeld() const { return device.engine().journal().entries().size(); }
    std::size_t audioHeld() const { return audio().events().size(); }
};

TEST_F(RoundTrips, TheJournalAndTheAudioEventsHoldNoMoreAfter200TripsThanAfter10) {
    toHub();
    roundTrips(10);
    const std::size_t journalAfter10 = journalHeld();
    const std::size_t audioAfter10 = audioHeld();
    const std::size_t journalMarkAfter10 = journalMark();
    const std::size_t audioMarkAfter10 = audioMark();

    roundTrips(190);

    EXPECT_LE(journalHeld(), journalAfter10);
    EXPECT_LE(audioHeld(), audioAfter10);
    // The game went on recording all the while: what is held is the latest of it.
    EXPECT_GT(journalMark() - journalMarkAfter10, 19 * journalAfter10);
    EXPECT_GT(audioMark() - audioMarkAfter10, 19 * audioAfter10);
    EXPECT_EQ(device.engine().journal().entries().back().scene, "GamePlaySceneSelection");
}

TEST_F(RoundTrips, ReadingSinceAMarkSeesEverythingOfOneTrip) {
    toHub();
    roundTrips(20);
    const std::size_t journal = journalMark();
    const std::size_t sounds = audioMark();
    roundTrips(1);
    EXPECT_GE(timeOf("scene built", "GamePlaySceneDressUp", journal), 0);
    EXPECT_GE(timeOf("scene built", "GamePlaySceneSelection", journal), 0);
    const std::vector<std::string> effects = effectsSince(sounds);
    EXPECT_NE(std::find(effects.begin(), effects.end(), "dress-up/speaking/start.mp3"),
              effects.end());
}

}  // namespace
}  // namespace gametest
