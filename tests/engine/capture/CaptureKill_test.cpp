#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>

#include "engine/app/View.hpp"
#include "engine/assets/Png.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/ChildProcess.hpp"
#include "engine/support/TestEngine.hpp"

// A photographer killed with SIGKILL at random moments: after each kill the photo file is a
// whole picture, one of those it was writing, and once there it never goes away.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 100;

class CaptureKill : public ::testing::Test {
  protected:
    CaptureKill() {
        auto view = std::make_unique<engine::View>("kill", engine::Size{960, 640});
        view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
        run->setView(std::move(view));
        auto scene =
            engine::Scene::create(run.engine(), {.sceneClass = "Shot", .withPhysics = false});
        scene->addChild(engine::Sprite::create(run.engine(), "white.png"))->setPosition({480, 320});
        red = scene->addChild(engine::Sprite::create(run.engine(), "red.png"));
        red->setPosition({300, 200});
        run->director().runFirst(std::move(scene));
    }

    // Photographs the red square shown, then hidden, then shown..., until killed.
    [[noreturn]] void photographForever(bool shownFirst) {
        for (bool shown = shownFirst;; shown = !shown) {
            red->setVisible(shown);
            run->capture().captureScreen("photo.png", nullptr);
            run.frames(1);
        }
    }

    engine::Image pictureWith(bool shown) {
        red->setVisible(shown);
        return engine::renderScene(run.engine());
    }

    enginetest::TestEngine run{{.package = std::nullopt,
                                .pictures = "white.png 960x640 #ffffff\n"
                                            "red.png 400x300 #ff0000\n",
                                .strict = true}};
    engine::Node* red = nullptr;
};

TEST_F(CaptureKill, EveryKillLeavesTheOldPhotoOrTheNewOneWhole) {
    const engine::Image pictures[] = {pictureWith(false), pictureWith(true)};
    const fs::path file = run.platform().writableFolder() / "photo.png";
    // Kills spread over about three photos' time, so that they land inside writes and after.
    const Clock::time_point start = Clock::now();
    run->capture().captureScreen("photo.png", nullptr);
    run.frames(1);
    const auto oneWrite =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    fs::remove(file);
    std::mt19937 random(25);
    std::uniform_int_distribution<std::chrono::microseconds::rep> delayMicros(0,
                                                                              3 * oneWrite.count());
    int found[2] = {0, 0};  // kills after which the file held each picture
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(enginetest::killedAfter(std::chrono::microseconds(delayMicros(random)),
                                            [&] { photographForever(kill % 2 == 1); }))
            << "the photographer ended on its own at kill " << kill;

        std::error_code error;
        if (!fs::exists(file, error)) {
            ASSERT_EQ(found[0] + found[1], 0) << "the photo vanished at kill " << kill;
            continue;
        }
        engine::Image png;
        ASSERT_TRUE(engine::readPng(file.string(), png.width, png.height, png.rgba))
            << "kill " << kill << " left a broken photo of " << fs::file_size(file) << " bytes";
        const bool shown = png.rgba == pictures[1].rgba;
        ASSERT_TRUE(shown || png.rgba == pictures[0].rgba)
            << "kill " << kill << " left a picture that was never taken";
        ++found[shown ? 1 : 0];
    }
    // Both pictures were completed at some kill, or the kills never found the writer at work.
    EXPECT_GT(found[0], 0);
    EXPECT_GT(found[1], 0);
    std::cout << kKills << " kills; the photo held the red square after " << found[1]
              << ", the plain one after " << found[0] << '\n';
}

}  // namespace
