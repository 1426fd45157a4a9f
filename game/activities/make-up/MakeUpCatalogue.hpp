#pragma once

#include <array>
#include <string_view>

#include "engine/core/Geometry.hpp"
#include "kit/Wardrobe.hpp"

// What the bride's make-up offers: six categories of twelve items on three grid pages of
// four, and the five tool uses that rub a chosen colour in.
namespace makeup {

inline constexpr int kCategoryCount = 6;

// The categories by number.
enum Category : int { Blush, Lipstick1, Lipstick2, Shadow, Stones, Lashes };

// The six categories in their number order. Every row but the face stones is put on at the
// choice (its layers prepared, the colour unseen) and rubbed in with a tool; the stones fly.
extern const std::array<WardrobeRow, kCategoryCount> kCatalogue;

// Where the four thumbnails of a page stand, top to bottom.
inline constexpr std::array<engine::Vec2, 4> kGridSlots = {{
    {156.6, 490.29},
    {154.78, 373.94},
    {152.97, 257.59},
    {157.06, 141.25},
}};

// The order in which a touch tests the categories' thumbnails.
inline constexpr std::array<int, kCategoryCount> kPickOrder = {Blush,  Lipstick1, Lipstick2,
                                                               Lashes, Shadow,    Stones};

// The make-up layers of the bride's face that the tools change.
enum class Face {
    None,
    BlushOn,
    Lipss,
    Lipss0,
    Lipss1,
    Lipss10,
    Lashes,
    Lashes0,
    EyeShadow,
    ShadowClose
};
inline constexpr int kFaceCount = 10;

// Each layer's node path below the bride (index: the Face value; None has none).
extern const std::array<std::string_view, kFaceCount> kFacePaths;

inline constexpr int kMaxStepped = 3;
inline constexpr int kMaxFinals = 4;
inline constexpr int kMaxAfterSounds = 3;

// A layer and what a step adds to its opacity (+1 or −1).
struct Step {
    Face layer = Face::None;
    int delta = 0;
};

// A layer and its opacity when the colour is complete.
struct Final {
    Face layer = Face::None;
    int opacity = 255;
};

// A sound started `wait` seconds after the one before it.
struct AfterSound {
    double wait = 0;
    std::string_view file = {};
};

// One tool use: the tool, where it rubs, the layer whose opacity is the progress, what a step
// changes, how the face looks when the colour is in and what is heard then.
struct ToolUse {
    std::string_view name = {};
    Category category = Blush;
    // A child of the stage; it rests at kRestPoint.
    std::string_view tool = {};
    // The tool's picture of the chosen item, folder + item; empty: the tool keeps its own.
    std::string_view toolFolder = {};
    // Children of the stage; the move is on target when the tool's box meets either.
    std::array<std::string_view, 2> zones = {};
    // Played once on the stage's timeline from the pick-up to the first move on target.
    std::string_view hint = {};
    Face rising = Face::None;
    // Changed by every step beside the rising layer; Face::None ends the list.
    std::array<Step, kMaxStepped> stepped = {};
    // Face::None ends the list.
    std::array<Final, kMaxFinals> finals = {};
    // After the tool is home and hidden; an empty file ends the list.
    std::array<AfterSound, kMaxAfterSounds> afterSounds = {};
    // The bride's still pose while the tool is held (frame of her timeline); −1: none.
    int heldPose = -1;
};

inline constexpr int kToolUseCount = 5;

// The tool uses in the order a move tests them.
extern const std::array<ToolUse, kToolUseCount> kToolUses;
// The order in which a touch-down tests the tools for a pick-up (indexes into kToolUses).
inline constexpr std::array<int, kToolUseCount> kPickUpOrder = {0, 1, 4, 2, 3};

// The bride's pose between reactions, looped.
inline constexpr std::string_view kIdlePose = "see";

// Where a tool waits while it is not in the player's finger.
inline constexpr engine::Vec2 kRestPoint{863, 107};

}  // namespace makeup
