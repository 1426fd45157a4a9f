#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/WardrobeTest.hpp"

namespace engine {
class Node;
class ParticleEffect;
}  // namespace engine

namespace gametest::makeup {

namespace cat {
enum : int { blush = 0, lipstick1 = 1, lipstick2 = 2, shadow = 3, stones = 4, lashes = 5 };
}

// The face layers by the paths a test reaches them with.
inline const std::string kBlushOn = "facePartBone/blushOn";
inline const std::string kLipss = "facePartBone/lipss";
inline const std::string kLipss0 = "facePartBone/lipss_0";
inline const std::string kLipss1 = "facePartBone/lipss1";
inline const std::string kLipss10 = "facePartBone/lipss1_0";
inline const std::string kLashes = "shadowBone/lashes";
inline const std::string kLashes0 = "shadowBone/lashes_0";
inline const std::string kEyeShadow = "shadowBone/eyeShadow";
inline const std::string kShadowClose = "eyeBlinkBone/shadowClose";
inline const std::string kRightStone = "facePartBone/rightStone";
inline const std::string kLeftStone = "facePartBone/leftStone";

inline constexpr double kFrame = 1.0 / 60;
inline constexpr engine::Vec2 kRestPoint{863, 107};
// Far from every zone and every button; moves there are off target.
inline constexpr engine::Vec2 kOffTarget{300, 560};

// The make-up reached from the hub as a player does, its entrance transition over.
class MakeUpTest : public WardrobeTest {
  protected:
    MakeUpTest()
        : WardrobeTest({"makeUp",
                        "GamePlaySceneMakeUp",
                        {"blush", "lipstick1", "lipstick2", "shadow", "stones", "lashes"}}) {}

    engine::Node& node(const std::string& path) const;
    engine::ParticleEffect& effect(const std::string& path) const;
    int opacity(const std::string& path) const;

    // Puts the finger down on the tool; true when the touch was claimed.
    bool pickUp(const std::string& tool);
    // `count` moves of the finger that is down, alternating between points inside the zone.
    void rubOn(const std::string& zone, int count);
    // `count` moves of the finger that is down, all far from every zone.
    void moveOff(int count);

    // A node's box in world space, where the finger moves.
    engine::Rect worldBox(const std::string& path) const;
    // A world point in the layer's space, where the scene places its nodes.
    engine::Vec2 inLayer(engine::Vec2 world) const;
    // The effects started since `mark`, without the idle voice lines that come every 13 s.
    std::vector<std::string> sceneSoundsSince(std::size_t mark) const;
    // Whether the effect is playing right now.
    bool soundPlaying(const std::string& sound) const;
    // How many photos are being taken.
    std::size_t pendingPhotos() const;
};

}  // namespace gametest::makeup
