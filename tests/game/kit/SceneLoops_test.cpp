// The star and idle-voice loops on a scene's layer: their period, the lines the generator
// draws, and their end with the layer's actions.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/kit/KitStage.hpp"
#include "kit/SceneLoops.hpp"
#include "services/loadAd.hpp"

namespace gametest {
namespace {

class SceneLoops : public KitStage {
  protected:
    // The cast is to a reference, so a layer of another type throws instead of handing back null.
    loadAd& layer() const { return dynamic_cast<loadAd&>(*device.layer()); }
    engine::ParticleEffect& addStar() {
        auto star = engine::ParticleEffect::create(device.engine(), "particles/shineStar.plist");
        return *stage->addChild(std::move(star));
    }
};

TEST_F(SceneLoops, StarsRestartTogetherAtOnceAndEveryPeriod) {
    engine::ParticleEffect& first = addStar();
    engine::ParticleEffect& second = addStar();
    startStarLoop(layer(), {&first, &second}, 3.0);
    // One frame is enough because the loop begins with a restart, not with a wait.
    device.frames(1);
    EXPECT_EQ(first.restarts(), 1);
    EXPECT_EQ(second.restarts(), 1);
    device.advance(3.0);
    EXPECT_EQ(first.restarts(), 2);
    // About 5.9 s after the start, just short of the third restart at 6 s, so the count must still
    // be 2.
    device.advance(2.9);
    EXPECT_EQ(second.restarts(), 2);
}

TEST_F(SceneLoops, ALineDrawnByTheScenesGeneratorEveryThirteenSecondsUntilTheActionsStop) {
    std::minstd_rand random(7);
    // A twin with the same seed foretells the draws. It stays in step only while the loop draws
    // exactly once per line, so it must be asked once per line too, in the same order.
    std::minstd_rand same(7);
    // No draw modulo 4 can give -1, so the check after 1.1 s also proves that a line was drawn.
    int index = -1;
    const std::size_t mark = audioMark();
    startIdleVoiceLoop(layer(), random, index, "dress-up/speaking/", 4);
    device.advance(1.1);
    EXPECT_EQ(index, static_cast<int>(same() % 4)) << "drawn after 1 s";
    EXPECT_TRUE(effectsSince(mark).empty());
    // The line is drawn first and heard later: at 1.1 s there was no sound, by 3.1 s there is
    // exactly one.
    device.advance(2.0);
    const std::string first = "dress-up/speaking/" + std::to_string(index) + ".mp3";
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{first});
    device.advance(13.0);
    const int second = static_cast<int>(same() % 4);
    EXPECT_EQ(
        effectsSince(mark),
        (std::vector<std::string>{first, "dress-up/speaking/" + std::to_string(second) + ".mp3"}));
    // The loop lives among the layer's actions. Another 13 s would have brought a third line, so
    // the count staying at 2 shows that it ended.
    layer().stopAllActions();
    device.advance(13.0);
    EXPECT_EQ(effectsSince(mark).size(), 2u);
}

}  // namespace
}  // namespace gametest
