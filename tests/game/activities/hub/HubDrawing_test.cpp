// What a player sees of the hub: the lock over the locked wedding tile, gone after the unlock,
// and the twinkling stars over the tiles rather than hidden under them.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "game/support/GameHarness.hpp"
#include "game/support/Shots.hpp"

namespace gametest {
namespace {

constexpr std::uint32_t kLock = 0x546e7a;  // the lock picture's colour in the package

class HubDrawing : public GameTest {
  protected:
    void SetUp() override {
        device.host().answerOff("callUnityAd10");
        GameTest::SetUp();
        toHub();
        device.advance(4);  // zoomIn has settled the grounds; the loops run
    }
    std::uint32_t seen(engine::Vec2 world) const {
        return pixelAt(engine::renderScene(device.engine()), world);
    }
};

TEST_F(HubDrawing, TheLockShowsOverTheWeddingTileUntilTheUnlock) {
    const engine::Vec2 lock = centreOf("bg/lock");
    const engine::Vec2 tile = centreOf("royalWedding");
    const engine::Vec2 tileEdge{tile.x, tile.y - 80};  // on the tile, below the lock
    ASSERT_NE(seen(tileEdge), kLock);
    EXPECT_EQ(seen(lock), kLock) << "the lock is drawn over the wedding tile";

    device.host().send("returnFromUnity", {{"bundleid", "10"}});
    device.advance(0.4);

    EXPECT_NE(seen(lock), kLock);
    EXPECT_EQ(seen(lock), seen(tileEdge)) << "the unlocked tile shows whole";
}

TEST_F(HubDrawing, TheStarsTwinkleOverTheTiles) {
    for (const char* tile : {"dressDesigning", "brideDressUp", "makeUp", "cakeDecoration",
                             "groomDressup", "royalWedding"}) {
        SCOPED_TRACE(tile);
        // Each star sits on the top right corner of its tile.
        const engine::Vec2 centre = centreOf(tile);
        bool starOnTile = false;
        for (int star = 0; star < 6 && !starOnTile; ++star) {
            const engine::Vec2 at = centreOf("btns/star" + std::to_string(star));
            const bool onTile = std::abs(at.x - centre.x) < 90 && std::abs(at.y - centre.y) < 85;
            if (onTile) {
                starOnTile = true;
                EXPECT_NE(seen(at), seen(centre)) << "star" << star << " is hidden by the tile";
            }
        }
        EXPECT_TRUE(starOnTile);
    }
}

}  // namespace
}  // namespace gametest
