// Measuring the bride: the tape picked up at its grab area, carried onto the open zone, and
// the timed show of a measurement written down; zones strictly in the order 1 to 5.
#include <string_view>

#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "services/TimedSteps.hpp"
#include "services/Touches.hpp"

namespace {

using namespace gown;

constexpr std::string_view kWrittenDown = "sounds/completion.mp3";
// The bride's still pose, where she starts raising her arms.
constexpr int kGirlStillFrame = 70;
// A tape let go short of its zone: back to its rest, a pause, the measurement open again.
constexpr double kReturnSeconds = 0.2;
constexpr double kReopenPause = 0.2;

}  // namespace

void GamePlaySceneGrownDesign::openMeasurement(int k) {
    stageTimeline->play(numbered("handMove", k), true);
    measureArmed[k - 1] = true;
}

bool GamePlaySceneGrownDesign::pickUpTape(engine::Vec2 at) {
    for (int k = 1; k <= kMeasurementCount; ++k) {
        if (measureArmed[k - 1] && hits(*tapeGrab, at)) {
            playEffect(kSelectionSound);
            stageTimeline->holdAt(kMeasuringFrames[k - 1]);
            tapeHeld[k - 1] = true;
            return true;
        }
    }
    return false;
}

void GamePlaySceneGrownDesign::carryTape(engine::Vec2 at) {
    for (int k = 1; k <= kMeasurementCount; ++k) {
        if (!measureArmed[k - 1] || !tapeHeld[k - 1]) {
            continue;
        }
        tape->setPosition(at);
        trailEffect->stop();
        // Any overlap will do; both boxes are in the stage's space.
        if (tape->boundingBox().intersects(zones[k - 1]->boundingBox())) {
            completeMeasurement(k);
        }
    }
}

void GamePlaySceneGrownDesign::releaseTape() {
    using namespace engine::act;
    for (int k = 1; k <= kMeasurementCount; ++k) {
        if (!tapeHeld[k - 1]) {
            continue;
        }
        tapeHeld[k - 1] = false;
        measureArmed[k - 1] = false;
        tape->run(sequence(moveTo(kReturnSeconds, kTapeRest), wait(kReopenPause),
                           call([this, k] { openMeasurement(k); })));
    }
}

void GamePlaySceneGrownDesign::completeMeasurement(int k) {
    tapeHeld[k - 1] = false;
    measureArmed[k - 1] = false;
    tape->setVisible(false);
    tape->setPosition(kTapeRest);
    girlTimeline->holdAt(kGirlStillFrame);
    girlTimeline->play("handsup", false);
    writeDown(k);
}

// Times from the moment the tape met the zone: 0.333, 1.333, 2.333, 2.666 s; then the next
// measurement, or for the last one the closing show.
void GamePlaySceneGrownDesign::writeDown(int k) {
    std::vector<TimedStep> steps{
        {0.333,
         [this, k] {
             girlTimeline->play("armsUp", true);
             stageTimeline->play(numbered("measure", k), false);
         }},
        {1.0,
         [this, k] {
             playEffect(kWrittenDown);
             bursts[k - 1]->reset();
             readOuts[k - 1]->setVisible(true);
         }},
        {1.0, [this] { girlTimeline->play("handsDown", false); }},
        {0.333, [this] { girlTimeline->play("see", true); }},
    };
    if (k < kMeasurementCount) {
        steps.push_back({0, [this, k] {
                             tape->setVisible(true);
                             openMeasurement(k + 1);
                         }});
    } else {
        steps.push_back({0, [this] { lastMeasurementDone(); }});
    }
    run(timedSteps(std::move(steps)));
}

// From 2.666 s: the completion burst; at 3.666 s the tape is back and the stage closes its
// measuring; at 4.666 s the bride wears the tunic and skirt in place of her slip.
void GamePlaySceneGrownDesign::lastMeasurementDone() {
    burstEffect->reset();
    run(timedSteps({
        {1.0,
         [this] {
             tape->setVisible(true);
             stageTimeline->play("measurmentDone", false);
         }},
        {1.0,
         [this] {
             wornPieces[kTunicCategory]->setVisible(true);
             wornPieces[kSkirtCategory]->setVisible(true);
             slip->setVisible(false);
         }},
    }));
}
