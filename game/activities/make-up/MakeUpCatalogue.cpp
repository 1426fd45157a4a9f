/*
 * Holds the data that drives the make-up scene. The scene hands the category table to Wardrobe,
 * whose rows name the thumbnails a page shows and the face layers a choice prepares; the tool
 * table then tells how rubbing blends those layers and what follows. The two tables meet in the
 * category number: after a choice the scene offers the tool whose use carries that number. They
 * also meet in the face layers, since a row addresses a layer by path and a tool use by its Face
 * value, which the path list translates.
 */
#include "activities/make-up/MakeUpCatalogue.hpp"

namespace makeup {

namespace {

// These paths serve both the catalogue rows and kFacePaths, so the node a choice prepares is the
// very node a tool later fades. Keep both on the same constant when a path changes.
constexpr std::string_view kBlushOn = "centreBone_0/faceBone/facePartBone/blushOn";
constexpr std::string_view kLipss = "centreBone_0/faceBone/facePartBone/lipss";
// This layer carries the newly chosen lipstick and climbs from 0, while kLipss, the bride's own
// lips, sinks from 255 underneath the same strokes. The two lash layers work as the same kind of
// pair.
constexpr std::string_view kLipss0 = "centreBone_0/faceBone/facePartBone/lipss_0";
constexpr std::string_view kLipss1 = "centreBone_0/faceBone/facePartBone/lipss1";
constexpr std::string_view kLipss10 = "centreBone_0/faceBone/facePartBone/lipss1_0";
constexpr std::string_view kLashes = "centreBone_0/faceBone/facePartBone/shadowBone/lashes";
constexpr std::string_view kLashes0 = "centreBone_0/faceBone/facePartBone/shadowBone/lashes_0";
constexpr std::string_view kEyeShadow = "centreBone_0/faceBone/facePartBone/shadowBone/eyeShadow";
// Eye shadow needs two layers on different bones. This one is the rising layer that measures the
// progress, and kEyeShadow is stepped up along with it.
constexpr std::string_view kShadowClose =
    "centreBone_0/faceBone/facePartBone/eyeBlinkBone/shadowClose";

// A colour prepared at its choice: the new picture, unseen until it is rubbed in.
constexpr WornPart unseen(std::string_view folder, std::string_view path) {
    // The opacity of 0 is also the starting progress, because offerTool restarts the rubbing from
    // the rising layer's opacity. After a finished blush at 255, choosing another colour returns
    // the layer to 0, so the new one has to be rubbed in from the beginning.
    return {.folder = folder, .path = path, .shown = false, .opacity = 0};
}
// The bride's own lips or lashes, back at full before a new colour fades them.
constexpr WornPart ownBack(std::string_view path) {
    // A finished colour leaves this layer at 0. Putting it back at 255 lets the −1 steps fade it
    // against the rising layer: after 100 steps the new colour stands at 100 and the own layer at
    // 155.
    return {.path = path, .shown = false, .opacity = 255};
}

}  // namespace

// The position in this list is the Face value, so a new layer must take the same place here as in
// the enum: Face::Lipss0 is 3 and finds kLipss0 at index 3. The empty entry 0 is skipped by
// findToolsAndFace, which leaves the pointer for None null.
const std::array<std::string_view, kFaceCount> kFacePaths = {
    "", kBlushOn, kLipss, kLipss0, kLipss1, kLipss10, kLashes, kLashes0, kEyeShadow, kShadowClose,
};

// Rows must follow the Category order, because the row's number is what itemChosen compares with
// each tool use's category. Stones (4) has no tool use, so choosing one only puts the tools away.
// Both lipstick rows prepare the same face nodes from different folders, so a colour from one set
// replaces a colour from the other.
const std::array<WardrobeRow, kCategoryCount> kCatalogue = {{
    {.name = "blush",
     .button = "btn0",
     .thumbnailFolder = "makeUp/smallBlushOn/",
     .worn = {{unseen("makeUp/blushOn/", kBlushOn)}},
     .atChoiceZoom = {0.94, 0.7}},
    // The thumbnails of both lipstick sets are the colours over the lips; the gloss (lipss1)
    // takes the new colour at once, at the opacity it has.
    {.name = "lipstick1",
     .button = "btn1",
     .thumbnailFolder = "makeUp/lipsStick/",
     .worn = {{unseen("makeUp/lipsStick/", kLipss0),
               unseen("makeUp/lips/", kLipss10),
               {.folder = "makeUp/lips/", .path = kLipss1, .shown = false},
               ownBack(kLipss)}},
     .atChoiceZoom = {0.94, 0.7}},
    {.name = "lipstick2",
     .button = "btn2",
     .thumbnailFolder = "makeUp/lipsStick1/",
     .worn = {{unseen("makeUp/lipsStick1/", kLipss0),
               unseen("makeUp/lips1/", kLipss10),
               {.folder = "makeUp/lips1/", .path = kLipss1, .shown = false},
               ownBack(kLipss)}},
     .atChoiceZoom = {0.94, 0.5}},
    {.name = "shadow",
     .button = "btn3",
     .thumbnailFolder = "makeUp/smallShadow1/",
     .worn = {{unseen("makeUp/shadow1/", kEyeShadow), unseen("makeUp/shadow2/", kShadowClose)}},
     .atChoiceZoom = {0.94, 0.5}},
    // The stones fly onto the face as the bride's dress-up pieces do.
    {.name = "stones",
     .button = "btn4",
     .thumbnailFolder = "makeUp/smallStones/",
     .previewNode = "selecstones",
     .previewFolder = "makeUp/stones/",
     .worn = {{{"makeUp/stones/", "centreBone_0/faceBone/facePartBone/rightStone"},
               {"makeUp/stones/", "centreBone_0/faceBone/facePartBone/leftStone"}}},
     .flightTarget = {459, 262},
     .atChoiceZoom = {0.94, 0.5},
     .reactionZoom = {0.9, 0.7},
     .reaction = "dance",
     .holdSeconds = 3.333,
     .sounds = {"sounds/dressUp/speaking/2.mp3", "sounds/dressUp/2.mp3"}},
    {.name = "lashes",
     .button = "btn5",
     .thumbnailFolder = "makeUp/smallLahes/",
     .worn = {{unseen("makeUp/lashes/", kLashes0), ownBack(kLashes)}},
     .atChoiceZoom = {0.94, 0.5}},
}};

// The gloss (lipss1) is raised by every step without the threshold and stays at full once
// there; the completion sets it to full anyway.
const std::array<ToolUse, kToolUseCount> kToolUses = {{
    {.name = "lashes",
     .category = Lashes,
     .tool = "eyeLiner",
     .zones = {"dummy1", "dummy2"},
     .hint = "handArrowMove1",
     .rising = Face::Lashes0,
     .stepped = {{{Face::Lashes, -1}}},
     .finals = {{{Face::Lashes0, 255}, {Face::Lashes, 0}}},
     .afterSounds = {{{1.0, "sounds/makeUp/speaking/1.mp3"}, {0, "sounds/makeUp/1.mp3"}}}},
    {.name = "eye shadow",
     .category = Shadow,
     .tool = "brush",
     .zones = {"dummy1", "dummy2"},
     .hint = "handArrowMove1",
     .rising = Face::ShadowClose,
     .stepped = {{{Face::EyeShadow, +1}}},
     .finals = {{{Face::EyeShadow, 255}, {Face::ShadowClose, 255}}},
     .afterSounds = {{{1.0, "sounds/makeUp/speaking/2.mp3"}, {0, "sounds/makeUp/2.mp3"}}},
     .heldPose = 9},
    {.name = "lipstick set 1",
     .category = Lipstick1,
     .tool = "lipStick",
     .toolFolder = "makeUp/lipStickSelect/",
     .zones = {"dummy3"},
     .hint = "handArrowMove2",
     .rising = Face::Lipss0,
     .stepped = {{{Face::Lipss, -1}, {Face::Lipss10, +1}, {Face::Lipss1, +1}}},
     .finals = {{{Face::Lipss0, 255}, {Face::Lipss1, 255}, {Face::Lipss10, 255}, {Face::Lipss, 0}}},
     .afterSounds = {{{0, "sounds/makeUp/speaking/3.mp3"},
                      {0, "sounds/makeUp/3.mp3"},
                      {1.0, "sounds/handSpa/speaking/shower.mp3"}}}},
    {.name = "lipstick set 2",
     .category = Lipstick2,
     .tool = "lipStick",
     .toolFolder = "makeUp/lipStickSelect1/",
     .zones = {"dummy3"},
     .hint = "handArrowMove2",
     .rising = Face::Lipss0,
     .stepped = {{{Face::Lipss, -1}, {Face::Lipss10, +1}, {Face::Lipss1, +1}}},
     .finals = {{{Face::Lipss0, 255}, {Face::Lipss1, 255}, {Face::Lipss10, 255}, {Face::Lipss, 0}}},
     .afterSounds = {{{0, "sounds/makeUp/speaking/4.mp3"},
                      {0, "sounds/makeUp/4.mp3"},
                      {1.0, "sounds/handSpa/speaking/shower.mp3"}}}},
    {.name = "blush-on",
     .category = Blush,
     .tool = "foam",
     .zones = {"dummy4"},
     .hint = "handArrowMove3",
     .rising = Face::BlushOn,
     .finals = {{{Face::BlushOn, 255}}},
     .afterSounds = {{{0, "sounds/makeUp/speaking/5.mp3"},
                      {0, "sounds/makeUp/5.mp3"},
                      {1.0, "sounds/handSpa/speaking/shower.mp3"}}}},
}};

}  // namespace makeup
