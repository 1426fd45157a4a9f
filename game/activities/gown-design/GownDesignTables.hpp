#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Geometry.hpp"

// The gown design's data: the five measurements and the five design categories.
namespace gown {

inline constexpr int kMeasurementCount = 5;
inline constexpr int kCategoryCount = 5;
inline constexpr int kPieceCount = 6;

// Where the tape waits between measurements, in the stage's space.
inline constexpr engine::Vec2 kTapeRest{879.58, 74.85};

// The stage frame held while the tape is carried to zone k (k = 1 … 5).
inline constexpr std::array<int, kMeasurementCount> kMeasuringFrames = {20, 130, 240, 350, 460};

// The stage frame held while a chosen piece is on its way.
inline constexpr int kChosenFrame = 630;

// One design category: its thumbnails, the piece that flies to the bride and the one she
// wears, and how she reacts.
struct DesignCategory {
    // Thumbnail nodes are this + piece number ("firak1" … "firak6").
    std::string_view thumbnail;
    std::string_view button;
    // The stage frame that shows this category's six thumbnails.
    int panelFrame;
    std::string_view flyingPiece;
    // The worn piece "girl" → "centreBone_0" → wornBone → wornPiece.
    std::string_view wornBone;
    std::string_view wornPiece;
    // Pictures are this + piece number + ".png".
    std::string_view pictureFolder;
    engine::Vec2 landing;
    // Reached over as many seconds as its value.
    double landingScale;
    // The flying piece's scale between flights.
    double restScale;
    // Started together, in this order.
    std::array<std::string_view, 2> sounds;
    std::string_view reaction;
    double holdSeconds;
};

// The categories in their number order (1 over-frock … 5 skirt).
extern const std::array<DesignCategory, kCategoryCount> kCategories;

// The tunic and the skirt, which the bride wears from the end of measuring on.
inline constexpr int kTunicCategory = 2;
inline constexpr int kSkirtCategory = 4;

// prefix + n in decimal ("dummy" + 3 is "dummy3").
std::string numbered(std::string_view prefix, int n);

}  // namespace gown
