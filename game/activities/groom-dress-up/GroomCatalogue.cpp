#include "activities/groom-dress-up/GroomCatalogue.hpp"

namespace groom {

namespace {

// The exclamation the trousers, bow tie, hair and shoes start with.
constexpr std::string_view kOh = "sounds/dressUp1/speaking/Girl-Expressions/1.mp3";

}  // namespace

const std::array<engine::Vec2, 4> kGridSlots = {{
    {155.9, 487.72},
    {157.02, 372.74},
    {153.7, 257.77},
    {151.27, 142.79},
}};

// The node names are the skeleton's own, odd spellings included ("rightARmBone1",
// "rightlegBone" beside "leftLegBone", "rightpent1" beside "leftPent1", "rightSleve").
// Only the first worn node of the shirt and the trousers is shown when put on: the sleeves
// and the other trouser pieces keep the visibility the layout gives them.
const std::array<WardrobeRow, kCategoryCount> kCatalogue = {{
    {.name = "crown",
     .button = "btn0",
     .thumbnailFolder = "dressUp1/smallCrown/",
     .previewNode = "selecCrown",
     .previewFolder = "dressUp1/crown/",
     .worn = {{{"dressUp1/crown/", "centreBone/faceBone/hairBone/crown"}}},
     .storedKey = "crown1",
     .flightTarget = {488, 578},
     .atChoice = "breathing",
     .reaction = "dance",
     .holdSeconds = 4.1666,
     .sounds = {"sounds/dressUp1/speaking/1.mp3", "sounds/dressUp1/1.mp3"}},
    {.name = "shirt",
     .button = "btn1",
     .thumbnailFolder = "dressUp1/smallShirt/",
     .previewNode = "selecShirt",
     .previewFolder = "dressUp1/selecShirt/",
     .worn = {{{"dressUp1/shirts/", "centreBone/upperDressBone/upperDress"},
               {"dressUp1/sleves/rightSleve/", "centreBone/rightArmBone/rightSleve", false},
               {"dressUp1/sleves/rightSleve1/", "centreBone/rightArmBone/rightARmBone1/rightSleve1",
                false},
               {"dressUp1/sleves/leftSleve/", "centreBone/leftArmBone/leftSleve", false},
               {"dressUp1/sleves/leftSleve1/", "centreBone/leftArmBone/leftArmBone1/leftSleve1",
                false}}},
     .storedKey = "shirt",
     .flightTarget = {505, 356},
     .reaction = "bow",
     .holdSeconds = 4.666,
     .sounds = {"sounds/dressUp1/speaking/2.mp3", "sounds/dressUp1/2.mp3"}},
    {.name = "trousers",
     .button = "btn2",
     .thumbnailFolder = "dressUp1/smallPent/",
     .previewNode = "selecPent",
     .previewFolder = "dressUp1/selecPent/",
     .worn = {{{"dressUp1/pents/rightPent/", "centreBone/rightlegBone/rightPent"},
               {"dressUp1/pents/rightPent1/", "centreBone/rightlegBone/rightlegBone1/rightpent1",
                false},
               {"dressUp1/pents/leftPent/", "centreBone/leftLegBone/leftpent", false},
               {"dressUp1/pents/leftPent1/", "centreBone/leftLegBone/leftlegBone1/leftPent1",
                false}}},
     .storedKey = "pent",
     .flightTarget = {486, 210},
     .reaction = "wave",
     .holdSeconds = 3.333,
     .sounds = {kOh, "sounds/dressUp1/speaking/3.mp3", "sounds/dressUp1/3.mp3"}},
    // The bow tie's key is "bow"; the groom's reaction "bow" is another thing.
    {.name = "bowTie",
     .button = "btn3",
     .thumbnailFolder = "dressUp1/smallBow/",
     .previewNode = "selecBow",
     .previewFolder = "dressUp1/bow/",
     .worn = {{{"dressUp1/bow/", "centreBone/upperDressBone/bow"}}},
     .storedKey = "bow",
     .flightTarget = {495, 374},
     .reaction = "dance",
     .holdSeconds = 4.1666,
     .sounds = {kOh, "sounds/dressUp1/speaking/4.mp3", "sounds/dressUp1/4.mp3"}},
    {.name = "hair",
     .button = "btn4",
     .thumbnailFolder = "dressUp1/smallHair/",
     .previewNode = "selecHair",
     .previewFolder = "dressUp1/hair/frontHair/",
     .worn = {{{"dressUp1/hair/frontHair/", "centreBone/faceBone/hairBone/hair"}}},
     .storedKey = "hair",
     .flightTarget = {495, 544},
     .reaction = "bow",
     .holdSeconds = 4.666,
     .sounds = {kOh, "sounds/dressUp1/speaking/5.mp3", "sounds/dressUp1/5.mp3"}},
    // Shoes share the trousers' sounds.
    {.name = "shoes",
     .button = "btn5",
     .thumbnailFolder = "dressUp1/smallShoes/",
     .previewNode = "selecShoes",
     .previewFolder = "dressUp1/rightShoes/",
     .worn = {{{"dressUp1/rightShoes/", "centreBone/rightlegBone/rightlegBone1/rightShoe"},
               {"dressUp1/leftShoes/", "centreBone/leftLegBone/leftlegBone1/leftShoe"}}},
     .storedKey = "shoes1",
     .flightTarget = {479, 106},
     .atChoice = "breathing",
     .reaction = "wave",
     .holdSeconds = 3.333,
     .sounds = {kOh, "sounds/dressUp1/speaking/3.mp3", "sounds/dressUp1/3.mp3"}},
}};

}  // namespace groom
