// Emitters: what a particle file describes, born, moved and faded with the frame clock,
// deterministically, with start, stop and reset; the reading of the files and its faults.
#include "engine/scene/ParticleEffect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Particles.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/TestEngine.hpp"
#include "scene/ParticleReader.hpp"

namespace {

using engine::ParticleEffect;
using engine::ParticleLook;
using engine::Vec2;

// The step length behind the worked-out values below: 60 points a second becomes one point a
// frame, and a life of one second becomes 60 frames.
constexpr double kFrame = 1.0 / 60;

// An engine on the test package with a running scene to put emitters in.
struct Sky {
    // The engine in `run` is complete before this body starts, so the scene can be made from it
    // here; the emitters added later are then in a scene the director runs.
    explicit Sky(const enginetest::TestEngineDesc& desc = {}) : run(desc) {
        auto owned = engine::Scene::create(engine(), {.sceneClass = "Sky", .withPhysics = false});
        // The plain pointer has to be taken before the move below: ownership goes to the director,
        // and `owned` is empty from then on.
        scene = owned.get();
        engine().director().runFirst(std::move(owned));
    }

    engine::Engine& engine() { return run.engine(); }

    // Makes an emitter from a package file, places it and hands it to the scene, which owns it;
    // the reference stays good while the node lives. The default place is away from the origin, so
    // positions relative to the emitter cannot be mistaken for positions on the stage.
    ParticleEffect& emitter(const std::string& file, Vec2 at = {100, 200}) {
        auto effect = ParticleEffect::create(engine(), file);
        effect->setPosition(at);
        return *scene->addChild(std::move(effect));
    }

    enginetest::TestEngine run;
    engine::Scene* scene = nullptr;
};

// Each test gets a fresh engine and scene through the `Sky` base, so no generator state, cached
// file or fault carries over from another test.
class ParticleTest : public ::testing::Test, public Sky {
  protected:
    const std::vector<engine::Fault>& faults() { return run->faults().all(); }
};

// The fountain's particle after `steps` frames of life, worked out from its file: one born a
// frame at the emitter, 60 points a second to the right, falling with 120 points a second
// each second (the speed changes before the step), a second of life, red to clear blue,
// 10 points shrinking to nothing, turning 90 degrees a second.
ParticleLook fountainAfter(int steps) {
    // Life as a fraction: a particle lives one second, so `t` runs from 0 at birth towards 1. The
    // casts below need `t` within 0 and 1, which holds for up to 60 steps; beyond that red would
    // fall below zero.
    const double t = steps * kFrame;
    const double channel = 255 * t;
    // The fall is a sum of steps, not the smooth half of g t squared. With 120 points a second
    // squared, three steps run at 2, 4 and 6 points a second, which makes 12/60 = 0.2 points down,
    // the same as 3 * 4 / 60.
    return {.position = {steps * 1.0, -steps * (steps + 1) / 60.0},
            .size = 10 * (1 - t),
            .turn = 90 * t,
            .colour = {static_cast<std::uint8_t>(std::lround(255 - channel)), 0,
                       static_cast<std::uint8_t>(std::lround(channel)),
                       static_cast<std::uint8_t>(std::lround(255 - channel))}};
}

// Positions, size and turn allow only for the rounding of summed doubles; `steps` serves the
// messages alone.
void expectLook(const ParticleLook& actual, const ParticleLook& expected, int steps) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-9) << steps << " steps";
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-9) << steps << " steps";
    EXPECT_NEAR(actual.size, expected.size, 1e-9) << steps << " steps";
    EXPECT_NEAR(actual.turn, expected.turn, 1e-9) << steps << " steps";
    // Halves may round either way after a sum of frame times.
    EXPECT_NEAR(actual.colour.r, expected.colour.r, 1) << steps << " steps";
    // Green is compared exactly, since neither red nor blue holds any and no blend between them
    // can round to something else.
    EXPECT_EQ(actual.colour.g, 0) << steps << " steps";
    EXPECT_NEAR(actual.colour.b, expected.colour.b, 1) << steps << " steps";
    EXPECT_NEAR(actual.colour.a, expected.colour.a, 1) << steps << " steps";
}

// One run length and the count it must leave: with one birth a frame and 60 frames of life, that
// is the smaller of `frames` and 60.
struct FountainCase {
    int frames;
    std::size_t alive;
};

class Fountain : public ParticleTest, public ::testing::WithParamInterface<FountainCase> {};

// Checks particles without relying on their order. The age of a particle is read back from how far
// it has travelled, and the rest of its look must then fit that age.
TEST_P(Fountain, EveryParticleIsWhereItsDescriptionPutsIt) {
    const FountainCase c = GetParam();
    ParticleEffect& fountain = emitter("particles/fountain.plist");
    run.frames(c.frames);
    ASSERT_EQ(fountain.alive(), c.alive);
    // Each frame's newborn is 0 frames old; the oldest alive lived alive − 1 frames.
    std::vector<int> ages;
    for (std::size_t i = 0; i < fountain.alive(); ++i) {
        const ParticleLook look = fountain.look(i);
        // At one point a frame, x is the age in frames; rounding takes away the error left by
        // adding up frame times.
        const int steps = static_cast<int>(std::lround(look.position.x));
        ages.push_back(steps);
        expectLook(look, fountainAfter(steps), steps);
    }
    // Once sorted, the ages must run 0, 1, 2 and so on without a gap or a repeat. This catches a
    // skipped or doubled birth, which the look checks alone would let pass.
    std::sort(ages.begin(), ages.end());
    for (std::size_t i = 0; i < ages.size(); ++i) {
        EXPECT_EQ(ages[i], static_cast<int>(i)) << "one particle of each age";
    }
}

// The runs lie before, at and after the first death. In frame 61 the first particle would reach 60
// frames of age and goes as another is born, so the count stays at 60, with ages 0 to 59.
INSTANTIATE_TEST_SUITE_P(AfterSomeFrames, Fountain,
                         ::testing::Values(FountainCase{1, 1}, FountainCase{17, 17},
                                           FountainCase{60, 60}, FountainCase{61, 60},
                                           FountainCase{150, 60}));

TEST_F(ParticleTest, ABurstStopsAtItsMostAliveEndsItsEmissionAndThenCostsNothing) {
    ParticleEffect& burst = emitter("particles/burst.plist");
    run.frames(1);
    EXPECT_EQ(burst.alive(), 10u);
    EXPECT_TRUE(burst.emitting());
    run.frames(2);
    EXPECT_EQ(burst.alive(), 10u) << "at most ten alive";
    EXPECT_FALSE(burst.emitting()) << "three frames of emission";
    // Running out of emission time ends `emitting()` but not `active()`; only the latter tells
    // whether the effect was stopped by request.
    EXPECT_TRUE(burst.active()) << "still started";
    // Living particles keep the emitter busy although no more will be born, because they still
    // have to be moved and ended.
    EXPECT_EQ(run->particles().busy(), 1u);
    // This reaches frame 30, where the particles born in frame 1 are 29 frames old. One frame
    // later they have lived 30 frames, which is their half second, and all ten go together.
    run.frames(27);
    EXPECT_EQ(burst.alive(), 10u) << "half a second of life";
    run.frames(1);
    EXPECT_EQ(burst.alive(), 0u);
    EXPECT_EQ(run->particles().busy(), 0u) << "nothing left to do";
}

TEST_F(ParticleTest, StopLetsTheLivingFadeOutAndAStartBeginsAgainAtTheEmitter) {
    ParticleEffect& fountain = emitter("particles/fountain.plist");
    run.frames(30);
    fountain.stop();
    EXPECT_FALSE(fountain.emitting());
    // Thirty particles, 0 to 29 frames old, each living 60 frames: none is born any more,
    // the youngest fades on and the last dies 60 frames after the stop.
    int lastAlpha = 256;
    // The oldest is 29 frames old at the stop and reaches 60 after 31 more frames, so the count
    // stays at 30 up to frame 30 and is 60 - 31 = 29 in the next.
    for (int frame = 1; frame <= 60; ++frame) {
        run.frames(1);
        ASSERT_EQ(fountain.alive(), static_cast<std::size_t>(std::min(30, 60 - frame)));
        // In the last round no particle is left to measure, and `youngest` and `brightest` would
        // only hold their starting values.
        if (fountain.alive() == 0) {
            break;
        }
        // Starts above any age a living particle can have, which is at most 59, so the first
        // particle looked at replaces it.
        int youngest = 60;
        int brightest = 0;
        for (std::size_t i = 0; i < fountain.alive(); ++i) {
            youngest = std::min(youngest, int(std::lround(fountain.look(i).position.x)));
            brightest = std::max(brightest, int(fountain.look(i).colour.a));
        }
        EXPECT_EQ(youngest, frame) << "no new births";
        // Alpha falls with age, so the brightest particle is the youngest, whose age is `frame`.
        EXPECT_NEAR(brightest, fountainAfter(frame).colour.a, 1);
        // A strict fall can be asked for despite rounding: alpha drops by 255/60 = 4.25 a frame,
        // more than rounding can hide. The first round compares with 256, which no alpha reaches.
        EXPECT_LT(brightest, lastAlpha) << "the living fade on";
        lastAlpha = brightest;
    }
    EXPECT_EQ(fountain.alive(), 0u);
    EXPECT_EQ(run->particles().busy(), 0u);

    // The start follows a pause in which everything died; a single newborn after one frame shows
    // that no births were saved up meanwhile.
    fountain.start();
    run.frames(1);
    ASSERT_EQ(fountain.alive(), 1u);
    expectLook(fountain.look(0), fountainAfter(0), 0);
}

TEST_F(ParticleTest, TheSameRunGivesTheSameParticlesAndTwoEmittersOfOneFileDiffer) {
    // Flattens what an emitter shows into plain numbers, so that two emitters can be compared in
    // one go. The comparison is exact, without tolerance, since a repeated run must repeat the
    // same arithmetic.
    auto looks = [](ParticleEffect& effect) {
        std::vector<double> values;
        for (std::size_t i = 0; i < effect.alive(); ++i) {
            const ParticleLook look = effect.look(i);
            values.insert(values.end(), {look.position.x, look.position.y, look.size, look.turn,
                                         double(look.colour.r), double(look.colour.a)});
        }
        return values;
    };
    ParticleEffect& first = emitter("particles/scatter.plist");
    ParticleEffect& second = emitter("particles/scatter.plist");
    run.frames(40);
    // A second engine replays the run from the beginning. The emitters are made in the same order
    // as before, and the first is compared with the first, the second with the second.
    Sky again;
    ParticleEffect& firstAgain = again.emitter("particles/scatter.plist");
    ParticleEffect& secondAgain = again.emitter("particles/scatter.plist");
    again.run.frames(40);
    EXPECT_EQ(looks(first), looks(firstAgain));
    EXPECT_EQ(looks(second), looks(secondAgain));
    EXPECT_NE(looks(first), looks(second)) << "each emitter has its own generator";
}

TEST_F(ParticleTest, SpreadValuesStayWithinTheirBounds) {
    ParticleEffect& scatter = emitter("particles/scatter.plist");
    run.frames(1);
    // One birth a frame is what the loop below builds on: the last index must be a new particle in
    // each round, or it would have moved away from its birth values.
    ASSERT_EQ(scatter.alive(), 1u);
    for (int frame = 0; frame < 30; ++frame) {
        run.frames(1);
        // The newest particle is at its birth: within the birth box, size and colour spreads.
        const ParticleLook born = scatter.look(scatter.alive() - 1);
        // The bounds lie around zero although the emitter stands at (100, 200), so these positions
        // are relative to the emitter.
        EXPECT_LE(std::abs(born.position.x), 20);
        EXPECT_LE(std::abs(born.position.y), 10);
        EXPECT_GE(born.size, 6);
        EXPECT_LE(born.size, 14);
        EXPECT_GE(born.turn, -10);
        EXPECT_LE(born.turn, 30);
        EXPECT_GE(born.colour.r, 0x40);
        EXPECT_LE(born.colour.r, 0xc0);
        EXPECT_GE(born.colour.a, 0xa0);
        EXPECT_LE(born.colour.a, 0xe0);
    }
}

TEST_F(ParticleTest, OnTheStageParticlesStayWhereTheyWereBornAlongTheWayTheEmitterMoved) {
    ParticleEffect& trail = emitter("particles/trail.plist", {100, 200});
    run.frames(1);
    trail.setPosition({140, 200});
    run.frames(1);
    std::vector<double> xs;
    for (std::size_t i = 0; i < trail.alive(); ++i) {
        EXPECT_EQ(trail.look(i).position.y, 200);
        xs.push_back(trail.look(i).position.x);
    }
    std::sort(xs.begin(), xs.end());
    // Four are born a frame. The first four stay at 100, as these particles do not move with the
    // emitter; the next four share its way of 40 points in steps of 40 / 4 = 10, the last of them
    // at its new place.
    EXPECT_EQ(xs, (std::vector<double>{100, 100, 100, 100, 110, 120, 130, 140}));

    trail.setPosition({300, 300});
    trail.reset();
    run.frames(1);
    EXPECT_EQ(trail.look(trail.alive() - 1).position, (Vec2{300, 300}))
        << "a restart does not streak from the old place";
}

TEST_F(ParticleTest, AHiddenEmitterHoldsStillAndOneOffStageIsNotStepped) {
    ParticleEffect& fountain = emitter("particles/fountain.plist");
    run.frames(10);
    fountain.setVisible(false);
    run.frames(10);
    EXPECT_EQ(fountain.alive(), 10u);
    // Index 0 is the oldest here: born in the first of ten frames, it has made nine steps of one
    // point, and the hidden frames added none.
    EXPECT_NEAR(fountain.look(0).position.x, 9, 1e-9);
    fountain.setVisible(true);
    run.frames(1);
    // Showing it again brings one birth for one frame; the ten hidden frames are not made up for.
    EXPECT_EQ(fountain.alive(), 11u);

    // `away` now owns the emitter, which keeps the reference `fountain` good while the node is
    // outside the scene.
    std::unique_ptr<engine::Node> away = fountain.detachFromParent();
    EXPECT_EQ(run->particles().busy(), 0u);
    run.frames(5);
    EXPECT_EQ(fountain.alive(), 11u);
    scene->addChild(std::move(away));
    // Adding the node back makes it busy at once, before another frame has run.
    EXPECT_EQ(run->particles().busy(), 1u);
}

TEST_F(ParticleTest, AFileIsReadOnceForEveryEmitterOfIt) {
    ParticleEffect& first = emitter("particles/fountain.plist");
    ParticleEffect& second = emitter("particles/fountain.plist");
    auto copy = first.clone();
    // Addresses are compared, not contents: the emitters and the clone must share one description,
    // not hold equal copies.
    EXPECT_EQ(&first.desc(), &second.desc());
    EXPECT_EQ(&dynamic_cast<ParticleEffect&>(*copy).desc(), &first.desc());
    EXPECT_EQ(run->particles().cached(), 1u);
}

TEST(ParticleEffectTest, AMissingFileIsAFaultNamingWhereItWasLookedFor) {
    enginetest::TestEngine test;
    auto effect = engine::ParticleEffect::create(test.engine(), "particles/none.plist");
    // A missing file still gives an effect, and it keeps the name it was asked for.
    EXPECT_EQ(effect->file(), "particles/none.plist");
    ASSERT_EQ(test->faults().all().size(), 1u);
    EXPECT_EQ(test->faults().all()[0].kind, "particle");
    EXPECT_EQ(test->faults().all()[0].lookedIn,
              test->files().describeLookup("particles/none.plist"));
}

TEST(ParticleEffectTest, ADamagedFileIsAFaultWithItsLineAndTheStandInStillShows) {
    Sky sky({.package = std::nullopt, .pictures = "", .strict = false});  // its own package
    const std::filesystem::path root = sky.run->files().packageRoot();
    // The file has to be in place before the emitter is made, since making it reads the file. The
    // unnamed stream is closed at the end of its statement, so the text is on disk by then.
    std::filesystem::create_directories(root / "particles");
    std::ofstream(root / "particles" / "damaged.plist")
        << "<plist>\n<dict>\n<key>mostAlive</key><string>many</string>\n</dict>\n</plist>\n";
    ParticleEffect& damaged = sky.emitter("particles/damaged.plist");
    const std::vector<engine::Fault>& faults = sky.run->faults().all();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, "particle");
    EXPECT_EQ(faults[0].what, "particles/damaged.plist");
    // The key stands on the third line of the text written above. Other keys are missing as well,
    // but reading ends at the first fault, hence a single entry.
    EXPECT_EQ(faults[0].detail,
              "particles/damaged.plist:3: \"mostAlive\" wants <real> a whole number from 1 to "
              "10000");
    // The effect runs on the default description in place of the damaged one, and the frames below
    // show that this emits.
    EXPECT_EQ(damaged.desc().mostAlive, engine::EmitterDesc{}.mostAlive);
    sky.run.frames(30);
    EXPECT_GT(damaged.alive(), 0u);
}

TEST(ParticleEffectTest, CountsStartsAndResetsAndStopsOnRequest) {
    enginetest::TestEngine test;
    engine::ParticleEffect effect(test.engine());
    EXPECT_TRUE(effect.active());
    effect.stop();
    EXPECT_FALSE(effect.active());
    effect.start();
    effect.reset();
    EXPECT_TRUE(effect.active());
    // Being active from construction is not counted, nor is the stop: `start()` makes one and
    // `reset()` the second.
    EXPECT_EQ(effect.restarts(), 2);
    effect.stop();
    auto copy = effect.clone();
    EXPECT_FALSE(dynamic_cast<engine::ParticleEffect&>(*copy).active());
}

// ---- the reader ----

// The fountain's file with one line replaced: `key`'s whole line becomes `line` ("" drops it).
std::string fountainWith(const std::string& key, const std::string& line) {
    // Works on whole lines, so a replacement leaves the line numbers after it unchanged, while a
    // dropped line moves the later ones up by one.
    std::ifstream in(enginetest::testPackage() / "particles" / "fountain.plist");
    std::string text;
    for (std::string current; std::getline(in, current);) {
        // The closing tag is part of the search, so "speed" does not also hit a longer key that
        // begins with it. An empty key asks for an empty tag pair, which gives the file back
        // unchanged.
        const bool hit = current.find("<key>" + key + "</key>") != std::string::npos;
        if (!hit) {
            text += current + "\n";
        } else if (!line.empty()) {
            text += line + "\n";
        }
    }
    return text;
}

struct Damage {
    std::string key;
    std::string line;  // replaces the key's line
    std::string error;
};

// Found by the test library through the type's namespace; a failing case is then shown by its
// message instead of its raw bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.error;
}

class Damaged : public ::testing::TestWithParam<Damage> {};

TEST_P(Damaged, TheFirstFaultIsNamedWithItsLine) {
    const Damage& d = GetParam();
    const engine::particles::ParticleRead read =
        engine::particles::readParticleText(fountainWith(d.key, d.line), "f.plist");
    EXPECT_EQ(read.error, d.error);
    EXPECT_EQ(read.desc.mostAlive, engine::EmitterDesc{}.mostAlive) << "the stand-in";
}

// Line 4 holds <dict>; the keys follow one a line from line 5, mostAlive first.
INSTANTIATE_TEST_SUITE_P(
    Files, Damaged,
    ::testing::Values(
        Damage{"speed", "", "f.plist:4: missing key \"speed\""},
        Damage{"spin", "<key>spinn</key><real>1</real>", "f.plist:26: unknown key \"spinn\""},
        Damage{"mostAlive", "<key>mostAlive</key><real>2.5</real>",
               "f.plist:5: \"mostAlive\" wants <real> a whole number from 1 to 10000"},
        Damage{"speed", "<key>speed</key><string>60</string>",
               "f.plist:11: \"speed\" wants <real> points a second, within 10000"},
        Damage{"lifeSecondsSpread", "<key>lifeSecondsSpread</key><real>-1</real>",
               "f.plist:9: \"lifeSecondsSpread\" wants <real> a number from 0 to 60"},
        Damage{"emitSeconds", "<key>emitSeconds</key><string>-2</string>",
               "f.plist:7: \"emitSeconds\" wants <string> \"endless\" or a number of seconds "
               "from 0 to 3600"},
        Damage{"colourTo", "<key>colourTo</key><string>#0000ff</string>",
               "f.plist:22: \"colourTo\" wants <string> \"#rrggbbaa\""},
        Damage{"space", "<key>space</key><string>world</string>",
               "f.plist:29: \"space\" wants <string> \"emitter\" or \"stage\""},
        Damage{"blend", "<key>blend</key><real>1</real>",
               "f.plist:30: \"blend\" wants <string> \"add\" or \"normal\""},
        Damage{"turn", "<key>speed</key><real>1</real>", "f.plist:24: key \"speed\" given twice"},
        Damage{"gravity", "<key>gravity</key>", "f.plist:15: key \"gravity\" has no value"},
        Damage{"heading", "<key>heading</key><real>1</real",
               "f.plist:13: not XML "
               "(XML_ERROR_PARSING_ELEMENT)"}));

TEST(ParticleReader, AWholeFileGivesItsDescription) {
    const engine::particles::ParticleRead read =
        engine::particles::readParticleText(fountainWith("", ""), "f.plist");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.desc.mostAlive, 100);
    // The value for endless emission; it cannot clash with a number from a file, since those must
    // lie from 0 to 3600.
    EXPECT_EQ(read.desc.emitSeconds, -1);
    EXPECT_EQ(read.desc.gravity, (Vec2{0, -120}));
    EXPECT_EQ(read.desc.colourTo.value, (engine::Color4{0, 0, 255, 0}));
    EXPECT_EQ(read.desc.spin.value, 90);
    EXPECT_EQ(read.desc.space, engine::ParticleSpace::Emitter);
    EXPECT_EQ(read.desc.blend, engine::ParticleBlend::Normal);
}

}  // namespace
