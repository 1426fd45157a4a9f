#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Geometry.hpp"

// The wedding's data: how the couple and the cake are dressed from the stored choices, the
// three stage items, the grid slots, and the fixed places of the ceremony.
namespace wedding {

// One dress-up node of the couple: the stored key (a DressUpChoice), the picture folder, and
// the node's path below the character ('/' between names).
struct DressRow {
    std::string_view key;
    std::string_view folder;
    std::string_view path;
};

// The bride's rows, then the groom's (ear-rings, shirt, trousers and shoes dress several).
extern const std::array<DressRow, 22> kDressing;

// One layer of the cake on its table: the stored key (a CakeChoice) names its picture.
struct CakeRow {
    std::string_view key;
    // The item shown while the cake scene has stored none (0: none).
    int neverMade;
    // Below "bg5".
    std::string_view node;
    std::string_view folder;
};

extern const std::array<CakeRow, 6> kCakeLayers;

// The child of the dancing figure that holds the couple, when it has one.
inline constexpr std::string_view kDancingPair = "couple";

// The two cake pieces the couple eat, below the character; hidden until cut.
inline constexpr std::string_view kGroomPiece =
    "centreBone/leftArmBone/leftArmBone1/leftHandBone/plateBone1/cakeBone1/cake1";
inline constexpr std::string_view kBridePiece =
    "centreBone_0/rightArmBone/rightArmBone1/rightHandBone/plateBone1_0/cakeBone2/cake2";

// A grow animation of a stage item: to this scale in this time.
struct Grow {
    engine::Vec2 scale;
    double seconds;
};

// One stage item: its button, grid folders, node, particle, start scale, grow animation and
// the sounds that close its placement (played in order).
struct StageItem {
    std::string_view name;
    std::string_view button;
    std::string_view thumbnailFolder;
    std::string_view fullFolder;
    // Below the layout root.
    std::string_view node;
    std::string_view particle;
    std::optional<engine::Vec2> startScale;
    std::optional<Grow> grow;
    std::span<const std::string_view> closingSounds;
    // Placing it shows the tick that starts the ceremony.
    bool showsTick;
};

// Every folder of the couple, the cake and the stage holds items 1 to 12.
inline constexpr int kItemCount = 12;

inline constexpr int kStageItemCount = 3;
// The closing sounds of each stage item, in order.
inline constexpr std::string_view kCarpetSounds[] = {"sounds/wedding/speaking/2.mp3",
                                                     "sounds/wedding/2.mp3"};
inline constexpr std::string_view kPillarSounds[] = {"sounds/stage/speaking/Girl-Expressions/1.mp3",
                                                     "sounds/wedding/speaking/1.mp3",
                                                     "sounds/wedding/1.mp3"};
inline constexpr std::string_view kGateSounds[] = {"sounds/wedding/speaking/3.mp3",
                                                   "sounds/wedding/3.mp3"};

inline constexpr std::array<StageItem, kStageItemCount> kStageItems = {{
    {.name = "carpet",
     .button = "btn0",
     .thumbnailFolder = "stage/smallCarpet/",
     .fullFolder = "stage/carpet/",
     .node = "bg/carpet",
     .particle = "exp1",
     .startScale = engine::Vec2{1.0, 0.0},
     .grow = Grow{{1.0, 1.0}, 0.8},
     .closingSounds = kCarpetSounds,
     .showsTick = false},
    // The pillars keep their scale and have no grow animation.
    {.name = "pillar",
     .button = "btn1",
     .thumbnailFolder = "stage/smallPillar/",
     .fullFolder = "stage/pillar/",
     .node = "bg/pillar2",
     .particle = "exp2",
     .startScale = std::nullopt,
     .grow = std::nullopt,
     .closingSounds = kPillarSounds,
     .showsTick = false},
    {.name = "gate",
     .button = "btn2",
     .thumbnailFolder = "stage/smallGate/",
     .fullFolder = "stage/gate/",
     .node = "bg/door",
     .particle = "exp3",
     .startScale = engine::Vec2{1.0, 0.0},
     .grow = Grow{{1.1, 1.0}, 0.8},
     .closingSounds = kGateSounds,
     .showsTick = true},
}};

// Where the four thumbnails of a page stand, top to bottom.
inline constexpr std::array<engine::Vec2, 4> kGridSlots = {{
    {121.96, 460.59},
    {121.43, 369.69},
    {126.48, 278.80},
    {129.05, 187.91},
}};

// Where the hint hand points for each target.
inline constexpr engine::Vec2 kHandAtCarriage{800, 319};
inline constexpr engine::Vec2 kHandAtBride{593, 374};
inline constexpr engine::Vec2 kHandAtKnife{714, 232};
inline constexpr engine::Vec2 kHandStart{880, 256};

// Where a ring released short of its finger glides back to, and in what time.
inline constexpr engine::Vec2 kRing1Home{403.83, 510.16};
inline constexpr engine::Vec2 kRing2Home{790, 481.51};
inline constexpr double kRingReturnSeconds = 0.2;

// Frames of the stage's timeline while a ring is held, and of the buttons' timeline.
inline constexpr int kRing1HeldFrame = 610;
inline constexpr int kRing2HeldFrame = 810;
inline constexpr int kButtonsAtRest = 160;
inline constexpr int kButtonsAway = 0;

}  // namespace wedding
