/*
 * Starts two endless action loops on a scene: one restarts a group of particle effects, the other
 * draws and plays voice lines. Each is a forever() sequence handed to scene.run(), so the work is
 * done by callbacks inside the sequence. In the voice loop the drawing callback passes its result
 * to the playing one through the caller's `index`.
 */
#include "kit/SceneLoops.hpp"

#include <string>
#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "services/loadAd.hpp"

namespace {

// One idle cycle: a pause, the line drawn, a pause, the line played, a long silence.
constexpr double kBeforeDraw = 1.0;
constexpr double kBeforeLine = 2.0;
constexpr double kAfterLine = 10.0;

}  // namespace

void startStarLoop(loadAd& scene, std::vector<engine::ParticleEffect*> stars, double period) {
    using namespace engine::act;
    scene.run(forever(sequence(call([stars = std::move(stars)] {
                                   for (engine::ParticleEffect* star : stars) {
                                       star->reset();
                                   }
                               }),
                               wait(period))));
}

void startIdleVoiceLoop(loadAd& scene, std::minstd_rand& random, int& index,
                        std::string_view folder, int count) {
    using namespace engine::act;
    // `count` must be above 0, as it is the divisor of the draw. With 4 lines a random value of 10
    // gives index 2.
    const auto lines = static_cast<unsigned>(count);
    scene.run(forever(
        sequence(wait(kBeforeDraw),
                 call([&random, &index, lines] { index = static_cast<int>(random() % lines); }),
                 wait(kBeforeLine), call([&scene, &index, folder] {
                     scene.playEffect(std::string(folder) + std::to_string(index) + ".mp3");
                 }),
                 wait(kAfterLine))));
}
