#include "activities/wedding/WeddingTables.hpp"

namespace wedding {

// The paths are the skeletons' own, odd spellings included ("rightARmBone1", "rightpent1",
// "leftpent", "rightLegBone1" beside "leftlegBone1").
const std::array<DressRow, 22> kDressing = {{
    {"crown", "dressUp/crown/", "centreBone_0/faceBone/hairBone/crown"},
    {"dress", "dressUp/upperDress/", "centreBone_0/upperDressBone/upperDress"},
    {"dress", "dressUp/lowerDress/", "centreBone_0/lowerDressBone/lowerDress"},
    {"firak", "dressUp/firak/", "centreBone_0/faceBone/backHairBone/firak"},
    {"shoes", "dressUp/rightShoes/", "centreBone_0/rightlegBone/rightLegBone1/rightShoes"},
    {"shoes", "dressUp/leftShoes/", "centreBone_0/leftlegBone/leftlegBone1/leftShoe"},
    {"earRings", "dressUp/earRings/", "centreBone_0/faceBone/leftEarRings"},
    {"earRings", "dressUp/earRings/", "centreBone_0/faceBone/rightEarRings"},
    {"crown1", "dressUp1/crown/", "centreBone/faceBone/hairBone/crown"},
    {"shirt", "dressUp1/shirts/", "centreBone/upperDressBone/upperDress"},
    {"shirt", "dressUp1/sleves/rightSleve/", "centreBone/rightArmBone/rightSleve"},
    {"shirt", "dressUp1/sleves/rightSleve1/", "centreBone/rightArmBone/rightARmBone1/rightSleve1"},
    {"shirt", "dressUp1/sleves/leftSleve/", "centreBone/leftArmBone/leftSleve"},
    {"shirt", "dressUp1/sleves/leftSleve1/", "centreBone/leftArmBone/leftArmBone1/leftSleve1"},
    {"pent", "dressUp1/pents/rightPent/", "centreBone/rightlegBone/rightPent"},
    {"pent", "dressUp1/pents/rightPent1/", "centreBone/rightlegBone/rightlegBone1/rightpent1"},
    {"pent", "dressUp1/pents/leftPent/", "centreBone/leftLegBone/leftpent"},
    {"pent", "dressUp1/pents/leftPent1/", "centreBone/leftLegBone/leftlegBone1/leftPent1"},
    {"bow", "dressUp1/bow/", "centreBone/upperDressBone/bow"},
    {"shoes1", "dressUp1/rightShoes/", "centreBone/rightlegBone/rightlegBone1/rightShoe"},
    {"shoes1", "dressUp1/leftShoes/", "centreBone/leftLegBone/leftlegBone1/leftShoe"},
    {"hair", "dressUp1/hair/frontHair/", "centreBone/faceBone/hairBone/hair"},
}};

// Three layers have no picture while the cake scene has stored none.
const std::array<CakeRow, 6> kCakeLayers = {{
    {.key = "cake1", .neverMade = 1, .node = "cake1", .folder = "cake/cake1/"},
    {.key = "cake2", .neverMade = 1, .node = "cake2", .folder = "cake/cake2/"},
    {.key = "belt", .neverMade = 1, .node = "belt", .folder = "cake/belt/"},
    {.key = "flower", .neverMade = 0, .node = "flower", .folder = "cake/flowers/"},
    {.key = "decoration", .neverMade = 0, .node = "decoration", .folder = "cake/decoration/"},
    {.key = "texture", .neverMade = 0, .node = "texture", .folder = "cake/texture/"},
}};

}  // namespace wedding
