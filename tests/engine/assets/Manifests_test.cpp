/*
 * Checks how picture and sound manifests are read from text and how the colours and shapes they
 * name turn into pixels. Manifest text goes in through load, from a file in a temporary folder, or
 * through parse; both return a list of error strings, and what was read is then looked up with
 * find, voice or shape. Malformed lines cost one error each and leave the lines around them in
 * force. The colour tests call colorForPath directly, and the drawing tests hand shapes built in
 * code to drawShape and compare its RGBA bytes with hand-worked values and with a second, plainer
 * test of coverage.
 */
#include "engine/assets/Manifests.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/TempFolder.hpp"

namespace {

using engine::Color4;

// One row of the table below: matches is the result expected of matchesPattern for this pattern
// and path.
struct PatternCase {
    const char* pattern;
    const char* path;
    bool matches;
};

// The pattern has to cover the whole path, so "dir/" does not match "dir". A star may stand for
// nothing, as in "items/.png", while a question mark takes exactly one character and so refuses
// "12". Brackets list alternatives for one character, and a backslash makes the star after it
// literal.
TEST(MatchesPattern, StarMatchesAnyRunButNeverASlash) {
    const PatternCase cases[] = {
        {"a.png", "a.png", true},
        {"a.png", "b.png", false},
        {"items/*.png", "items/3.png", true},
        {"items/*.png", "items/.png", true},
        {"items/*.png", "items/sub/3.png", false},
        {"items/*.png", "items/3.jpg", false},
        {"*/crown/*.png", "dressUp/crown/12.png", true},
        {"*", "a/b", false},
        {"*", "file", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"frames/walk*", "frames/walk", true},
        {"frames/walk*", "frames/walk/1.png", false},
        {"dir/", "dir", false},
        {"items/?.png", "items/3.png", true},
        {"items/?.png", "items/12.png", false},
        {"items/*.png", "item", false},
        {"[ab]/x.png", "b/x.png", true},
        {"a\\*.png", "a*.png", true},
        {"a\\*.png", "ab.png", false},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(engine::matchesPattern(c.pattern, c.path), c.matches)
            << c.pattern << " vs " << c.path;
    }
}

// Writes `text` as a manifest file in a fresh folder.
class ManifestFile {
  public:
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before a test loads it.
    explicit ManifestFile(const std::string& text) { std::ofstream(path()) << text; }
    std::filesystem::path path() const { return folder_.path() / "pictures.txt"; }
    // The prefix an error message for this line must begin with. Lines count from 1, and the path
    // is written with forward slashes on every platform.
    std::string at(int line) const { return path().generic_string() + ":" + std::to_string(line); }

  private:
    // Initialised before the constructor's body runs, which already needs the folder in order to
    // write into it through path().
    enginetest::TempFolder folder_{"orvelle-manifest"};
};

TEST(PictureManifest, ReadsSizesAndColoursAndLaterLinesWin) {
    ManifestFile file(
        "# comment\n"
        "\n"
        "items/*.png 64x48 auto\n"
        "items/special.png 10x20 #102030\n"
        "bg.png 960x640 #ff000080\n"
        "items/*.png 32x32 #00ff00\n");
    engine::PictureManifest manifest;
    EXPECT_TRUE(manifest.load(file.path()).empty());

    const engine::PictureEntry* special = manifest.find("items/special.png");
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->size, (engine::Size{32, 32})) << "the last matching line wins";
    EXPECT_EQ(special->color, (Color4{0, 255, 0, 255}));
    ASSERT_NE(manifest.find("bg.png"), nullptr);
    EXPECT_EQ(manifest.find("bg.png")->color, (Color4{255, 0, 0, 128}));
    // A star stops at a slash, so the items lines do not reach into the subfolder and find gives
    // null.
    EXPECT_EQ(manifest.find("items/sub/1.png"), nullptr);
    EXPECT_EQ(manifest.find("nothing.png"), nullptr);
}

TEST(PictureManifest, MalformedLinesAreReportedWithFileAndLineAndSkipped) {
    ManifestFile file(
        "good.png 10x10 auto\n"
        "a.png 10 #ffffff\n"
        "b.png 10x10 #fffff\n"
        "c.png 0x10 auto\n"
        "d.png 10x10\n"
        "e.png 10x10 red\n"
        "f.png 10x-1 auto\n"
        "g.png 10x10 #12345g\n"
        "last.png 5x5 #000000\n");
    engine::PictureManifest manifest;
    const std::vector<std::string> errors = manifest.load(file.path());
    // Fatal on purpose: the loop below indexes up to errors[6].
    ASSERT_EQ(errors.size(), 7u);
    for (int line = 2; line <= 8; ++line) {
        EXPECT_TRUE(errors[line - 2].starts_with(file.at(line) + ": ")) << errors[line - 2];
    }
    EXPECT_NE(errors[0].find("bad size"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("bad colour"), std::string::npos) << errors[1];
    for (const char* skipped : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png"}) {
        EXPECT_EQ(manifest.find(skipped), nullptr) << skipped;
    }
    EXPECT_NE(manifest.find("good.png"), nullptr);
    EXPECT_NE(manifest.find("last.png"), nullptr);
}

TEST(SoundManifest, ReadsDurationsAndReportsMalformedLines) {
    ManifestFile file(
        "sounds/*.mp3 2.5\n"
        "sounds/bg.mp3 30\n"
        "sounds/bad.mp3 long\n"
        "sounds/neg.mp3 -1\n"
        "sounds/extra.mp3 1 click 2\n");
    engine::SoundManifest manifest;
    const std::vector<std::string> errors = manifest.load(file.path());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].starts_with(file.at(3) + ": ")) << errors[0];
    EXPECT_TRUE(errors[2].starts_with(file.at(5) + ": ")) << errors[2];
    ASSERT_NE(manifest.find("sounds/bg.mp3"), nullptr);
    EXPECT_EQ(manifest.find("sounds/bg.mp3")->seconds, 30);
    EXPECT_EQ(manifest.find("sounds/pop.mp3")->seconds, 2.5);
    EXPECT_EQ(manifest.find("sounds/bad.mp3")->seconds, 2.5) << "the bad line was skipped";
    EXPECT_EQ(manifest.find("bg.mp3"), nullptr);
}

// A voice line and what it should be read into. Where good is false the test returns before
// looking at the remaining fields, so those rows leave them empty. Rows that give no pulseHz
// expect 0.
struct VoiceLineCase {
    const char* line;
    bool good;
    engine::VoiceWave wave;
    engine::VoiceEnvelope envelope;
    std::vector<engine::VoiceNote> notes;
    double pulseHz = 0;
};

class VoiceLines : public ::testing::TestWithParam<VoiceLineCase> {};

// The line under test is always the second one, after a sound that names voice "v"; hence the
// "sounds.txt:2: " prefix, taken from the name given to parse. The sound keeps its voice name even
// when the voice line is rejected, so a name on an entry does not mean that voice() will find it.
TEST_P(VoiceLines, AreReadIntoPiecesOrReportedWithTheirLine) {
    const VoiceLineCase& line = GetParam();
    engine::SoundManifest manifest;
    const std::vector<std::string> errors =
        manifest.parse(std::string("sounds/a.mp3 1 v\n") + line.line + "\n", "sounds.txt");
    EXPECT_EQ(manifest.find("sounds/a.mp3")->voice, "v");
    if (!line.good) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with("sounds.txt:2: ")) << errors[0];
        EXPECT_EQ(manifest.voice("v"), nullptr);
        return;
    }
    ASSERT_THAT(errors, ::testing::IsEmpty());
    ASSERT_NE(manifest.voice("v"), nullptr);
    const engine::VoicePiece& piece = manifest.voice("v")->pieces.at(0);
    EXPECT_EQ(piece.wave, line.wave);
    EXPECT_EQ(piece.envelope, line.envelope);
    EXPECT_EQ(piece.pulseHz, line.pulseHz);
    ASSERT_EQ(piece.notes.size(), line.notes.size());
    for (std::size_t i = 0; i < line.notes.size(); ++i) {
        // Times are compared within a rounding error, since note starts are summed from beats. The
        // pitches get 0.01 Hz because the table gives them to two decimals.
        EXPECT_NEAR(piece.notes[i].start, line.notes[i].start, 1e-9) << i;
        EXPECT_NEAR(piece.notes[i].length, line.notes[i].length, 1e-9) << i;
        EXPECT_NEAR(piece.notes[i].fromHz, line.notes[i].fromHz, 0.01) << i;
        EXPECT_NEAR(piece.notes[i].toHz, line.notes[i].toHz, 0.01) << i;
    }
}

using engine::VoiceEnvelope;
using engine::VoiceWave;
// In the notes row the tune starts at 1 with beats of 0.5: A4 sounds from 1, the rest fills 1.5 to
// 2, C#5 holds two beats from 2 to 3, and Bb3 starts at 3. A rest yields no note of its own, so
// three are expected. Noise has no pitch, hence its zero frequencies. The rejected rows have, in
// turn, no length, an unknown envelope, an unknown noise, an unknown note letter, no notes, an
// unknown kind and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Lines, VoiceLines,
    ::testing::Values(VoiceLineCase{"voice v tone:pluck sine 880-440 0.1 0.2 0.4",
                                    true,
                                    VoiceWave::Sine,
                                    VoiceEnvelope::Pluck,
                                    {{0.1, 0.2, 880, 440}}},
                      VoiceLineCase{"voice v noise high 0 2 0.2 pulse=4",
                                    true,
                                    VoiceWave::HighNoise,
                                    VoiceEnvelope::Even,
                                    {{0, 2, 0, 0}},
                                    4},
                      // A4 is 440 Hz; a rest takes its beat; "*2" is two beats.
                      VoiceLineCase{
                          "voice v notes:swell triangle 1 0.5 0.3 A4 - C#5*2 Bb3",
                          true,
                          VoiceWave::Triangle,
                          VoiceEnvelope::Swell,
                          {{1, 0.5, 440, 440}, {2, 1, 554.37, 554.37}, {3, 0.5, 233.08, 233.08}}},
                      VoiceLineCase{"voice v tone sine 880 0 0 0.4", false, {}, {}, {}},
                      VoiceLineCase{"voice v tone:loud sine 880 0 1 0.4", false, {}, {}, {}},
                      VoiceLineCase{"voice v noise pink 0 1 0.4", false, {}, {}, {}},
                      VoiceLineCase{"voice v notes sine 0 0.5 0.3 H4", false, {}, {}, {}},
                      VoiceLineCase{"voice v notes sine 0 0.5 0.3", false, {}, {}, {}},
                      VoiceLineCase{"voice v chord sine 0 1 0.3", false, {}, {}, {}},
                      VoiceLineCase{"voice v tone sine 880 0 1 0.4 wobble=3", false, {}, {}, {}}));

// A file that cannot be opened is reported in the returned list, like a malformed line.
TEST(Manifests, AnUnreadableFileIsOneError) {
    engine::PictureManifest manifest;
    EXPECT_EQ(manifest.load("/nonexistent/pictures.txt").size(), 1u);
}

// Sums the differences of the three colour channels and leaves alpha out. Red 255 against red 195,
// the rest equal, gives 60, which just meets the limit used below.
int distance(Color4 a, Color4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Twelve numbered items give 66 pairs in each folder, and every pair must differ by at least 60.
// The last check shows that the folder counts too: the same file name in two folders gets two
// colours.
TEST(ColorForPath, IsStableOpaqueAndSetsTheItemsOfAFolderApart) {
    EXPECT_EQ(engine::colorForPath("dressUp/crown/3.png"),
              engine::colorForPath("dressUp/crown/3.png"));
    for (const char* folder : {"dressUp/crown/", "cake/flower/", "groom/shirt/", "frames/walk"}) {
        std::vector<Color4> colours;
        for (int item = 1; item <= 12; ++item) {
            colours.push_back(engine::colorForPath(folder + std::to_string(item) + ".png"));
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            EXPECT_EQ(colours[i].a, 255);
            // Full saturation: one channel is always off, one always lit.
            EXPECT_EQ(std::min({colours[i].r, colours[i].g, colours[i].b}), 0);
            // Starting after i compares each pair once and never a colour with itself.
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                // 60 levels summed over the channels is plainly visible in a photo.
                EXPECT_GE(distance(colours[i], colours[j]), 60)
                    << folder << " items " << i + 1 << " and " << j + 1;
            }
        }
    }
    EXPECT_NE(engine::colorForPath("a/bg.png"), engine::colorForPath("b/bg.png"));
}

// With a group given, the group and the item's number settle the colour: neither the folder nor
// the "left" or "right" before the number changes it. Another group for the same path does.
TEST(ColorForPath, AGroupGivesThePiecesOfOneItemOneColourAndItsItemsTwelve) {
    // The two halves of dress 3, and the left and right shoe of pair 3, match.
    EXPECT_EQ(engine::colorForPath("dressUp/upperDress/3.png", "dress"),
              engine::colorForPath("dressUp/lowerDress/3.png", "dress"));
    EXPECT_EQ(engine::colorForPath("dressUp/shoes/left3.png", "shoes"),
              engine::colorForPath("dressUp/shoes/right3.png", "shoes"));
    EXPECT_NE(engine::colorForPath("dressUp/upperDress/3.png", "dress"),
              engine::colorForPath("dressUp/upperDress/3.png", "crown"));
    for (int a = 1; a <= 12; ++a) {
        for (int b = a + 1; b <= 12; ++b) {
            EXPECT_GE(
                distance(engine::colorForPath("top/" + std::to_string(a) + ".png", "dress"),
                         engine::colorForPath("skirt/" + std::to_string(b) + ".png", "dress")),
                60)
                << "items " << a << " and " << b;
        }
    }
}

// An automatic colour is not worked out while loading: the entry's colour stays unset and only the
// group is kept, empty for a plain "auto".
TEST(PictureManifest, AutoWithAGroupIsKeptOnTheEntry) {
    ManifestFile file(
        "top/*.png 10x10 auto:dress\n"
        "plain/*.png 10x10 auto\n"
        "bad/*.png 10x10 auto:\n");
    engine::PictureManifest manifest;
    const std::vector<std::string> errors = manifest.load(file.path());
    ASSERT_EQ(errors.size(), 1u) << "\"auto:\" names no group";
    EXPECT_TRUE(errors[0].starts_with(file.at(3) + ": ")) << errors[0];
    ASSERT_NE(manifest.find("top/3.png"), nullptr);
    EXPECT_EQ(manifest.find("top/3.png")->colorGroup, "dress");
    EXPECT_FALSE(manifest.find("top/3.png")->color.has_value());
    EXPECT_EQ(manifest.find("plain/3.png")->colorGroup, "");
}

}  // namespace

namespace shapes {

// The pixel at (column, row) of RGBA rows, as 0xrrggbbaa.
std::uint32_t texel(const std::vector<std::uint8_t>& rgba, int width, int column, int row) {
    // Four bytes a pixel, row after row: at width 40, pixel (10, 10) starts at byte (10 * 40 + 10)
    // * 4 = 1640. The cast comes first so that the product is worked out in size_t.
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 4;
    // The shifted bytes are ints, and a red of 128 or more reaches the sign bit; the cast makes
    // the result compare equal to an unsigned literal such as 0xc86432ff.
    return static_cast<std::uint32_t>(rgba[at] << 24 | rgba[at + 1] << 16 | rgba[at + 2] << 8 |
                                      rgba[at + 3]);
}

// The picture line may name its shape before the shape lines appear. Pieces gather in line order
// under the shape's name, and a bad one is dropped without losing the others, so the rect and the
// white oval remain.
TEST(PictureManifest, ShapesAreNamedOnPictureLinesAndDescribedPieceByPiece) {
    ManifestFile file(
        "plain.png 10x10 #ff0000\n"
        "badge.png 20x10 #804020 badge\n"
        "shape badge rect 0,0,1,1\n"
        "shape badge oval:white 0.5,0.5,0.2,0.4\n"
        "shape badge blob 0,0,1,1\n"
        "shape badge rect:shiny 0,0,1,1\n"
        "shape badge tri 0,0,1\n"
        "shape badge\n"
        "too.png 1x1 #000000 badge extra\n");
    engine::PictureManifest manifest;
    const std::vector<std::string> errors = manifest.load(file.path());
    ASSERT_EQ(errors.size(), 5u) << "unknown piece, unknown tone, short numbers, no piece, "
                                    "a fifth word";
    EXPECT_TRUE(errors[0].starts_with(file.at(5) + ": bad shape piece")) << errors[0];
    EXPECT_EQ(manifest.find("plain.png")->shape, "");
    EXPECT_EQ(manifest.find("badge.png")->shape, "badge");
    ASSERT_NE(manifest.shape("badge"), nullptr);
    EXPECT_EQ(manifest.shape("badge")->pieces.size(), 2u);
    EXPECT_EQ(manifest.shape("badge")->pieces[1].tone, engine::ShapeTone::White);
    EXPECT_EQ(manifest.shape("none"), nullptr);
}

// The numbers are fractions of the picture's width and height, so on 40x20 the first rect fills
// columns 0 to 19 and the oval is centred on (10, 10) with radii of 5 and 2.5 pixels.
TEST(DrawShape, EachPixelTakesTheLastPieceOverItsCentreInItsTone) {
    engine::Shape shape{{
        {.kind = engine::ShapeKind::Rect, .numbers = {0, 0, 0.5, 1}},
        {.kind = engine::ShapeKind::Oval,
         .tone = engine::ShapeTone::Dark,
         .numbers = {0.25, 0.5, 0.125, 0.125}},
        {.kind = engine::ShapeKind::Triangle,
         .tone = engine::ShapeTone::Light,
         .numbers = {0.5, 0, 1, 0, 1, 1}},
        {.kind = engine::ShapeKind::Line,
         .tone = engine::ShapeTone::Clear,
         .numbers = {0, 0.9, 1, 0.9, 0.1}},
        {.kind = engine::ShapeKind::Rect,
         .tone = engine::ShapeTone::White,
         .numbers = {0.9, 0.45, 1, 0.55}},
    }};
    const int width = 40, height = 20;
    const auto rgba = engine::drawShape(shape, {200, 100, 50, 255}, width, height);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width * height * 4));
    struct Case {
        int column, row;
        std::uint32_t expected;
    };
    // Dark takes 200, 100, 50 to 120, 60, 30, six tenths of each. Light goes halfway to 255, so
    // 200 becomes 227.5 and is rounded to 228. Clear writes zero in alpha as well, erasing what
    // earlier pieces drew: the line is 2 pixels thick around y = 18, so the centre of row 18, at
    // 18.5, falls inside it.
    const Case cases[] = {
        {2, 2, 0xc86432ff},    // the rect, in the colour itself
        {10, 10, 0x783c1eff},  // the oval over it, darker
        {15, 10, 0xc86432ff},  // beside the oval (its radius is 5 pixels across)
        {38, 2, 0xe4b299ff},   // the triangle, halfway to white
        {22, 17, 0x00000000},  // below the triangle's diagonal: nothing
        {10, 18, 0x00000000},  // the line cuts through the rect
        {38, 10, 0xffffffff},  // white
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texel(rgba, width, c.column, c.row), c.expected) << c.column << "," << c.row;
    }
}

// Whether a piece covers the centre of pixel (column, row), straight from the definitions:
// the reference that the drawing's runs of columns must agree with at every pixel.
bool coversCentre(const engine::ShapePiece& piece, int width, int height, int column, int row) {
    const std::vector<double>& n = piece.numbers;
    // Coverage is judged at the pixel's centre, so column 10 is tested at 10.5.
    const double x = column + 0.5, y = row + 0.5, w = width, h = height;
    switch (piece.kind) {
        case engine::ShapeKind::Rect:
            // The left and top edges belong to the rect, the right and bottom ones do not, so two
            // rects that share an edge never both claim a pixel.
            return x >= n[0] * w && x < n[2] * w && y >= n[1] * h && y < n[3] * h;
        case engine::ShapeKind::Oval: {
            // Dividing by the radii turns the oval into a unit circle, whose edge counts as
            // covered.
            const double dx = (x - n[0] * w) / (n[2] * w), dy = (y - n[1] * h) / (n[3] * h);
            return dx * dx + dy * dy <= 1;
        }
        case engine::ShapeKind::Triangle: {
            // A cross product whose sign tells on which side of the edge from corner p to corner q
            // the centre lies. p and q index a corner's x, with its y right after it, hence 0, 2
            // and 4.
            auto side = [&](std::size_t p, std::size_t q) {
                return (n[q] * w - n[p] * w) * (y - n[p + 1] * h) -
                       (n[q + 1] * h - n[p + 1] * h) * (x - n[p] * w);
            };
            const double ab = side(0, 2), bc = side(2, 4), ca = side(4, 0);
            // Both signs are accepted so that corners may be listed in either direction. In the
            // sliver below, the first and last corners coincide, which makes ca zero and ab and bc
            // opposites, so only centres exactly on the line can pass.
            return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
        }
        case engine::ShapeKind::Line: {
            const double ax = n[0] * w, ay = n[1] * h, dx = n[2] * w - ax, dy = n[3] * h - ay;
            // Thickness is a fraction of the shorter side: 0.1 at 40x20 is 2 pixels, 1 to each
            // side of the line.
            const double half = n[4] * std::min(w, h) / 2, length2 = dx * dx + dy * dy;
            // The nearest point on the segment, as a fraction from its start to its end. Clamping
            // it gives the line round ends. A line of no length would divide by zero, so it uses
            // its start and becomes a disc.
            const double t =
                std::clamp(length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0, 0.0, 1.0);
            const double ex = ax + t * dx - x, ey = ay + t * dy - y;
            return ex * ex + ey * ey <= half * half;
        }
    }
    // Reached only by a kind outside the four cases above.
    return false;
}

TEST(DrawShape, EveryPixelAgreesWithItsPiecesDefinition) {
    using engine::ShapeKind;
    // Chosen for edges: pieces that run off the picture, are smaller than a pixel, have no area,
    // or are level, upright or a single point.
    const engine::ShapePiece pieces[] = {
        {.kind = ShapeKind::Rect, .numbers = {0.05, 0.6, 0.95, 1}},
        {.kind = ShapeKind::Rect, .numbers = {-0.2, 0.33, 0.5, 0.34}},  // thin, off the left
        {.kind = ShapeKind::Oval, .numbers = {0.5, 0.22, 0.22, 0.14}},
        {.kind = ShapeKind::Oval, .numbers = {0.97, 0.5, 0.3, 0.6}},   // cut by the right edge
        {.kind = ShapeKind::Oval, .numbers = {0.5, 0.5, 0.01, 0.01}},  // smaller than a pixel
        {.kind = ShapeKind::Triangle, .numbers = {0.38, 0.38, 0.08, 1, 0.92, 1}},
        {.kind = ShapeKind::Triangle, .numbers = {0.3, 0.65, 0.5, 0, 0.7, 0.65}},
        {.kind = ShapeKind::Triangle, .numbers = {0.1, 0.1, 0.9, 0.2, 0.1, 0.1}},  // a sliver
        {.kind = ShapeKind::Line, .numbers = {0.4, 0.1, 0.36, 0.02, 0.04}},
        {.kind = ShapeKind::Line, .numbers = {0, 1, 1, 0, 0.1}},           // corner to corner
        {.kind = ShapeKind::Line, .numbers = {0.1, 0.5, 0.9, 0.5, 0.2}},   // level
        {.kind = ShapeKind::Line, .numbers = {0.5, -0.2, 0.5, 1.2, 0.3}},  // upright, cut
        {.kind = ShapeKind::Line, .numbers = {0.3, 0.7, 0.3, 0.7, 0.5}},   // a dot
    };
    // The uneven sizes put edges at fractions of a pixel, and at 3x2 many pieces fall between the
    // centres.
    const std::pair<int, int> sizes[] = {{40, 20}, {37, 61}, {3, 2}, {250, 170}};
    for (const engine::ShapePiece& piece : pieces) {
        for (const auto& [width, height] : sizes) {
            const auto rgba = engine::drawShape({{piece}}, {10, 20, 30, 255}, width, height);
            int wrong = 0;
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    // The colour is opaque, so a drawn pixel is never zero and zero means
                    // untouched.
                    const bool drawn = texel(rgba, width, column, row) != 0;
                    // Each disagreement adds one, so a faulty piece gives one failure with a count
                    // for each size, not one for every pixel.
                    wrong += drawn != coversCentre(piece, width, height, column, row);
                }
            }
            // The loop variable must stay a reference into the array, because the piece's index is
            // worked out from its address.
            EXPECT_EQ(wrong, 0) << "piece " << &piece - pieces << " at " << width << "x" << height;
        }
    }
}

}  // namespace shapes
