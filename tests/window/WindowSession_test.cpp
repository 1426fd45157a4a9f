// Playing by hand: what a person does in the window is written down as a scenario that
// `orvelle play` replays to the same events and the same photo; a click lands on the same
// design point whatever the window's shape.
#include "window/WindowSession.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Play.hpp"
#include "app/StartHook.hpp"
#include "engine/support/TempFolder.hpp"
#include "host/Device.hpp"
#include "window/Letterbox.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

TEST(Letterbox, ASpotOfThePictureIsOneDesignPointInWindowsOfAnyShape) {
    const engine::Size screen{1920, 1080};
    const engine::Size design{960, 640};
    // Spots given as fractions of the picture, left to right and top to bottom.
    const engine::Vec2 spots[] = {{0.5, 0.5}, {0.25, 0.75}, {0.9, 0.1}, {0.01, 0.99}};
    const engine::Size windows[] = {{1920, 1080}, {960, 540}, {1200, 600}, {800, 900}, {333, 777}};
    for (const engine::Size window : windows) {
        const Letterbox box(window, screen);
        for (const engine::Vec2 spot : spots) {
            const engine::Rect placed = box.placed();
            const engine::Vec2 click{placed.origin.x + spot.x * placed.size.width,
                                     placed.origin.y + spot.y * placed.size.height};
            const auto picture = box.toPicture(click);
            ASSERT_TRUE(picture) << window.width << "x" << window.height;
            const engine::Vec2 point = pictureToDesign(*picture, screen, design);
            EXPECT_NEAR(point.x, spot.x * 960, 1e-9) << window.width << "x" << window.height;
            EXPECT_NEAR(point.y, (1 - spot.y) * 640, 1e-9) << window.width << "x" << window.height;
        }
    }
    // The bars of a wide window and of a tall one are no part of the picture.
    EXPECT_FALSE(Letterbox({1200, 600}, screen).toPicture({60, 300}));
    EXPECT_FALSE(Letterbox({800, 900}, screen).toPicture({400, 20}));
    // A finger dragged into a bar stays on the picture's edge.
    const engine::Vec2 edge = Letterbox({1200, 600}, screen).toPictureClamped({1, 300});
    EXPECT_EQ(edge.x, 0);
}

// The events of a play: its lines before the summary but the player's own (the steps, and
// the copies it keeps of each photo), with the data folder's path taken out.
std::vector<std::string> timelineEvents(const std::string& output, const fs::path& data) {
    std::vector<std::string> events;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line) && line != "summary";) {
        if (line.find("  step ") != std::string::npos ||
            line.find("  photo kept ") != std::string::npos) {
            continue;
        }
        if (const std::size_t at = line.find(data.string()); at != std::string::npos) {
            line.replace(at, data.string().size(), "DATA");
        }
        events.push_back(line);
    }
    return events;
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HandPlayed : public ::testing::Test {
  protected:
    // Frames pass until `done` holds (at most `seconds`), as they do in the window.
    bool framesUntil(WindowSession& session, const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) {
                return true;
            }
            session.frame();
        }
        return done();
    }
    void frames(WindowSession& session, int count) {
        for (int i = 0; i < count; ++i) {
            session.frame();
        }
    }
    bool reach(WindowSession& session, const std::string& scene) {
        return framesUntil(
            session, [&] { return session.device().sceneClass() == scene; }, 15);
    }
    // A click on a node's centre, held for a few frames.
    void click(WindowSession& session, const std::string& path) {
        const auto point = session.device().locate(path);
        ASSERT_TRUE(point) << path;
        session.press(*point);
        frames(session, 3);
        session.release();
        frames(session, 2);
    }

    // A folder of its own, so that builds testing side by side never share one.
    enginetest::TempFolder temp{"orvelle-window-session"};
    fs::path folder = temp.path();
};

TEST_F(HandPlayed, ARecordingReplaysToTheSameEventsAndTheSamePhoto) {
    std::ostringstream timeline;
    std::ostringstream sink;  // the recording as the window writes it, step by step
    std::string recording;
    {
        WindowSession session({.startHook = createGameApplication,
                               .package = ORVELLE_PACKAGE_DIR,
                               .data = folder / "window",
                               .screen = {960, 640}},
                              timeline);
        session.recordTo(sink);
        ASSERT_EQ(session.decisions().size(), 1u) << "the start asks for the banner";
        EXPECT_NE(session.prompt().find("banner"), std::string::npos);
        EXPECT_TRUE(session.answerBanner(0));
        EXPECT_FALSE(session.answerBanner(100)) << "asked once, answered once";
        ASSERT_TRUE(reach(session, "MainMenu"));
        frames(session, 30);
        ASSERT_EQ(session.decisions().size(), 1u) << "the title screen asks again";
        EXPECT_TRUE(session.answerBanner(100));
        frames(session, 200);
        click(session, "playBtn");
        ASSERT_TRUE(reach(session, "GamePlaySceneSelection"));
        frames(session, 200);
        session.toggleBackground();
        frames(session, 20);
        session.toggleBackground();
        click(session, "brideDressUp");
        ASSERT_TRUE(framesUntil(
            session, [&] { return session.interstitialShowing(); }, 1));
        EXPECT_FALSE(session.press({480, 320})) << "the interstitial covers the game";
        EXPECT_FALSE(session.fingerDown());
        EXPECT_TRUE(session.closeInterstitial());
        ASSERT_TRUE(reach(session, "GamePlaySceneDressUp"));
        frames(session, 150);  // the fade, then the category buttons come alive
        click(session, "btn1");
        frames(session, 30);
        click(session, "dressThumb2");
        frames(session, 40);
        // A drag that leaves the window half-way.
        session.press({300, 300});
        frames(session, 1);
        session.drag({320, 310});
        frames(session, 1);
        session.cancel();
        click(session, "cameraButton");
        ASSERT_TRUE(framesUntil(
            session, [&] { return fs::exists(folder / "window" / "GalleryImageName.png"); }, 2));
        frames(session, 30);
        recording = session.recording();
        EXPECT_TRUE(recording.starts_with(sink.str()) && sink.str().ends_with("\nup\n"))
            << "every step is written as it is made:\n"
            << sink.str();
        session.finishRecording();
        EXPECT_EQ(sink.str(), recording);
    }
    // Touches name the node under them, at their offset from its centre.
    for (const char* step : {"\ndown playBtn@", "\ndown dressThumb2@", "  # at ",
                             "\n# dropped: a click at 480,320 while an interstitial covers "}) {
        EXPECT_NE(recording.find(step), std::string::npos) << step << " in\n" << recording;
    }
    EXPECT_TRUE(recording.ends_with("expect scene GamePlaySceneDressUp\n")) << recording;
    for (const char* step : {"launch\n", "down ", "cancel\n", "background\n",
                             "host returnFromBanner bundleid=100\n"}) {
        EXPECT_NE(recording.find(step), std::string::npos) << step << " in\n" << recording;
    }

    PlayOptions options{.scenario = folder / "recorded.play",
                        .package = ORVELLE_PACKAGE_DIR,
                        .data = folder / "replay",
                        .screen = engine::Size{960, 640}};
    std::ofstream(*options.scenario) << recording;
    std::ostringstream out, err;
    ASSERT_EQ(play(options, createGameApplication, out, err), kExitPassed)
        << err.str() << out.str();

    const std::vector<std::string> played = timelineEvents(timeline.str(), folder / "window");
    EXPECT_GT(played.size(), 50u);
    const std::vector<std::string> replayed = timelineEvents(out.str(), folder / "replay");
    const auto [mine, theirs] =
        std::mismatch(played.begin(), played.end(), replayed.begin(), replayed.end());
    EXPECT_TRUE(mine == played.end() && theirs == replayed.end())
        << "first difference:\n  played   " << (mine == played.end() ? "(end)" : *mine)
        << "\n  replayed " << (theirs == replayed.end() ? "(end)" : *theirs);
    const std::string photo = fileBytes(folder / "window" / "GalleryImageName.png");
    EXPECT_FALSE(photo.empty());
    EXPECT_EQ(fileBytes(folder / "replay" / "GalleryImageName.png"), photo)
        << "the replay's photo has the same pixels";
}

// The same play in a session that keeps its events and in one that forgets them after every
// frame (the web page's): the hub reached, a host text delivered as it is, one that no
// scenario line can hold.
struct ForgetfulRun {
    std::string timeline;
    std::string recording;
    std::size_t logged = 0;
};

TEST_F(HandPlayed, ASessionThatForgetsItsEventsTellsThemAlikeAndRecordsHostTexts) {
    const auto run = [&](bool keep, const fs::path& data) {
        std::ostringstream timeline;
        ForgetfulRun result;
        WindowSession session({.startHook = createGameApplication,
                               .package = ORVELLE_PACKAGE_DIR,
                               .data = data,
                               .screen = {960, 640},
                               .playedIn = "a test",
                               .keepEvents = keep},
                              timeline);
        EXPECT_TRUE(reach(session, "MainMenu"));
        frames(session, 240);
        click(session, "playBtn");
        EXPECT_TRUE(reach(session, "GamePlaySceneSelection"));
        frames(session, 60);
        session.hostText(
            R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"50"}})");
        session.hostText("two\nlines");
        frames(session, 30);
        result.timeline = timeline.str();
        result.recording = session.recording();
        result.logged = session.log().size();
        return result;
    };
    const ForgetfulRun kept = run(true, folder / "kept");
    const ForgetfulRun forgot = run(false, folder / "forgot");
    EXPECT_GT(kept.logged, 50u);
    EXPECT_EQ(forgot.logged, 0u) << "a frame forgets what the timeline has told";
    EXPECT_EQ(timelineEvents(forgot.timeline, folder / "forgot"),
              timelineEvents(kept.timeline, folder / "kept"));
    EXPECT_NE(forgot.timeline.find("playBtn at"), std::string::npos);
    EXPECT_TRUE(forgot.recording.starts_with("# Played by hand in a test on a 960x640 screen"))
        << forgot.recording;
    EXPECT_NE(forgot.recording.find("\nhost-raw {\"calling_method_name\":\"returnFromBanner\","
                                    "\"calling_method_params\":{\"bundleid\":\"50\"}}\n"),
              std::string::npos)
        << forgot.recording;
    EXPECT_EQ(forgot.recording.find("two"), std::string::npos) << "a line break splits no step";
    EXPECT_NE(forgot.recording.find("# a host text that no scenario line can hold"),
              std::string::npos)
        << forgot.recording;
}

}  // namespace
}  // namespace orvelle
