/*
 * Runs a tiny game on host::Device, the harness that plays the part of the phone, and checks
 * launching, time, node lookup, touches, life-cycle calls and the listing of captured pictures.
 * DeviceTest writes a package into a temporary folder and hands out descriptions that point at it;
 * a test builds a Device from one, launches it and then waits or touches. CountingApp turns what
 * reaches it into stored settings and journal entries, and the tests read those back through the
 * device's engine. The scene and its nodes exist only after launch(), so a test must launch before
 * it looks up a node or touches one.
 */
#include "host/Device.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <type_traits>

#include "engine/app/View.hpp"
#include "engine/bridge/HostBridge.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/core/Journal.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "engine/support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using host::Device;
using host::DeviceDesc;

// A device owns the run and its folder, and its host is bound to that run.
static_assert(!std::is_copy_constructible_v<Device> && !std::is_copy_assignable_v<Device>);
static_assert(!std::is_move_constructible_v<Device> && !std::is_move_assignable_v<Device>);
using ::testing::ElementsAre;

// A tiny game: it counts its launches in the stored settings, shows a layer with a picture
// "bg" holding "lock" and a button that counts taps, asks for the banner, stores the host's
// answer, notes where touches land and ends on the back key.
class CountingApp : public engine::Application {
  public:
    // The count is raised before anything else and starts from 0 when nothing is stored, so a
    // fresh folder ends at 1 and the next launch on the same folder at 2.
    bool launched(engine::Engine& engine) override {
        engine::Settings& settings = engine.settings();
        settings.setInt("launches", settings.getInt("launches") + 1);
        auto view = std::make_unique<engine::View>("device", engine.platform().frameSize());
        // ExactFit stretches the design area over the whole screen, here 1920 / 960 = 2 times
        // across and 1080 / 640 = 1.6875 times up, so the edges of the two coincide. The cases
        // about touches off the screen rely on this.
        view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
        engine.setView(std::move(view));
        engine.director().runFirst(buildScene(engine));
        // The receiver is set before the banner is asked for, so the host's answer cannot come
        // while nobody listens.
        engine.bridge().setReceiver([&settings](std::string_view text) {
            settings.setString("answer", std::string(text));
        });
        engine.bridge().sendToHost(R"({"calling_method_name":"loadAdMobBanner"})");
        return true;
    }
    void enteredBackground(engine::Engine& engine) override { engine.record("app background"); }
    void enteringForeground(engine::Engine& engine) override { engine.record("app foreground"); }

  private:
    static std::unique_ptr<engine::Scene> buildScene(engine::Engine& engine) {
        auto scene =
            engine::Scene::create(engine, {.sceneClass = "CountingScene", .withPhysics = false});
        auto* layer = scene->addChild(std::make_unique<engine::Layer>(engine));
        layer->setName("layer");
        auto* bg = layer->addChild(engine::Sprite::create(engine, "bg.png"));
        bg->setName("bg");
        bg->setPosition({480, 320});
        // A child is placed from the corner of its parent's box. "bg" spans x 380 to 580 and y 270
        // to 370, so (150, 50) inside it is (530, 320) in the world, which is what locate() must
        // give.
        auto* lock = bg->addChild(engine::Sprite::create(engine, "lock.png"));
        lock->setName("lock");
        lock->setPosition({150, 50});
        // 40 x 40 centred on (100, 100) covers 80 to 120 both ways, clear of "bg". The touch tests
        // aim at these coordinates directly, so moving the button means changing them too.
        auto* button = layer->addChild(engine::Sprite::create(engine, "button.png"), 1);
        button->setName("button");
        button->setPosition({100, 100});
        listen(engine, *layer, *button);
        return scene;
    }

    // Two listeners share the scene: the button's claims a touch inside its own box, the layer's
    // claims one wherever it lands. A touch that misses the button therefore still counts as
    // claimed, and touchDown() returns true for it.
    static void listen(engine::Engine& engine, engine::Node& layer, engine::Node& button) {
        engine::TouchHandlers onButton;
        onButton.down = [&button](const engine::Touch& touch) {
            return button.boundingBox().contains(touch.location);
        };
        // A tap counts on the lift, not on the touch-down, and the place of the lift is not looked
        // at. No cancel handler is set, so a cancelled touch leaves "taps" as it was.
        onButton.up = [&engine](const engine::Touch&) {
            engine.settings().setInt("taps", engine.settings().getInt("taps") + 1);
        };
        engine.input().addTouchListener(button, std::move(onButton));
        engine::TouchHandlers anywhere;
        // int() cuts towards zero, so a touch at x = -0.5 is stored as "0". A test that compares
        // "lastDown" must convert its point the same way.
        anywhere.down = [&engine](const engine::Touch& touch) {
            engine.settings().setString("lastDown", std::to_string(int(touch.location.x)) + "," +
                                                        std::to_string(int(touch.location.y)));
            return true;
        };
        engine.input().addTouchListener(layer, std::move(anywhere));
        engine.input().addBackKeyListener(layer, [&engine] { engine.endApplication(); });
    }
};

// The start hook is passed by address, so it has to be a plain function; it returns a new app, and
// state that must survive a relaunch belongs in the settings.
std::unique_ptr<engine::Application> startCountingApp() {
    return std::make_unique<CountingApp>();
}

// A package holding the app's three pictures.
class DeviceTest : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the list is complete on disk
    // before a device reads it. The sizes given here are the boxes that the positions and touch
    // points in the tests are worked out from.
    DeviceTest() {
        std::ofstream(package.path() / "pictures.txt") << "bg.png 200x100 #808080\n"
                                                          "lock.png 20x20 #ff0000\n"
                                                          "button.png 40x40 #00ff00\n";
    }
    // With no folder the device makes a fresh one and removes it when it goes; a folder passed in
    // is left in place. Because the run is strict, a reported packaging fault stops time, so a
    // picture the scene uses must also be in the package list.
    DeviceDesc desc(fs::path folder = {}) const {
        return {.startHook = &startCountingApp,
                .package = package.path(),
                .writableFolder = std::move(folder),
                .screen = {1920, 1080},
                .strict = true};
    }
    // The fallback of -1 tells a setting that was never written from one that holds 0: "taps"
    // reads -1 until the first tap.
    static int setting(const Device& device, const char* key) {
        return device.engine().settings().getInt(key, -1);
    }
    // Returns how often the event was recorded rather than whether it was, so an event delivered
    // twice also fails a comparison with 1.
    static std::size_t journalled(const Device& device, std::string_view event) {
        const auto& entries = device.engine().journal().entries();
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(),
                          [&](const auto& entry) { return entry.event == event; }));
    }

    // Being a member, the package is made before the constructor body writes into it and outlives
    // the devices, which are locals of the test bodies.
    enginetest::TempFolder package{"orvelle-device-package"};
};

// ---- launches and the writable folder ----

TEST_F(DeviceTest, LaunchesThroughTheStartHookOnAFreshFolderThatGoesWithTheDevice) {
    // The path is copied out of the inner block because the last check needs it after the device
    // is destroyed.
    fs::path folder;
    {
        Device device(desc());
        folder = device.writableFolder();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_FALSE(device.launched());
        EXPECT_EQ(device.sceneClass(), "");

        device.launch();

        EXPECT_TRUE(device.launched());
        EXPECT_EQ(device.sceneClass(), "CountingScene");
        ASSERT_NE(device.layer(), nullptr);
        EXPECT_EQ(device.layer()->name(), "layer");
        EXPECT_EQ(device.engine().platform().writableFolder(), folder);
        EXPECT_TRUE(device.engine().faults().all().empty());
    }
    EXPECT_FALSE(fs::exists(folder));
}

// A scene has arrived once it runs and the one before has faded out.
TEST_F(DeviceTest, ASceneHasArrivedOnceTheFadeToItIsOver) {
    Device device(desc());
    EXPECT_FALSE(device.arrivedAt("CountingScene")) << "nothing runs before the launch";
    device.launch();
    EXPECT_TRUE(device.arrivedAt("CountingScene"));
    EXPECT_FALSE(device.arrivedAt("Hall"));

    engine::Engine& engine = device.engine();
    engine.director().replaceWithFade(engine::Scene::create(engine, {.sceneClass = "Hall"}));
    // The running scene is already "Hall" while the old one is still fading, so sceneClass() alone
    // would report the arrival too early. arrivedAt() also waits for the outgoing scene to be
    // gone.
    ASSERT_TRUE(device.advanceUntil([&] { return device.sceneClass() == "Hall"; }, 1));
    EXPECT_FALSE(device.arrivedAt("Hall")) << "the first scene is still fading out";
    EXPECT_TRUE(device.advanceUntil([&] { return device.arrivedAt("Hall"); }, 1));
    EXPECT_EQ(engine.director().outgoingScene(), nullptr);
}

TEST_F(DeviceTest, ASecondLaunchOnTheSameFolderSeesTheStoredSettingsOfTheFirst) {
    // This folder belongs to the test, so it must outlive both devices. The count has to carry on
    // through a relaunch of one device (1, then 2) and into a new device (3), while the frame
    // count starts again from 0.
    enginetest::TempFolder kept{"orvelle-device-kept"};
    {
        Device device(desc(kept.path()));
        device.launch();
        EXPECT_EQ(setting(device, "launches"), 1);
        device.advance(1);
        device.launch();
        EXPECT_EQ(setting(device, "launches"), 2);
        EXPECT_EQ(device.engine().frame(), 0u) << "a fresh engine";
    }
    EXPECT_TRUE(fs::exists(kept.path() / engine::Settings::kFileName));
    Device later(desc(kept.path()));
    later.launch();
    EXPECT_EQ(setting(later, "launches"), 3);
}

// ---- time ----

TEST_F(DeviceTest, AdvanceRunsWholeFramesAndTheHostAnswersOnTheirTime) {
    // At 60 frames a second 0.49 s is 29.4 frames, of which 29 are run, and the banner's answer is
    // not there yet. One more frame makes 30, or 0.5 s, and brings it. A wait of 0 runs nothing,
    // so two further frames end at 32.
    Device device(desc());
    device.launch();
    const std::string answer = host::StandInHost::encode("returnFromBanner", {{"bundleid", "100"}});

    device.advance(0.49);
    EXPECT_EQ(device.engine().frame(), 29u);
    EXPECT_EQ(device.engine().settings().getString("answer"), "");
    device.advance(1.0 / 60);
    EXPECT_EQ(device.engine().settings().getString("answer"), answer);
    device.advance(0);
    device.frames(2);
    EXPECT_EQ(device.engine().frame(), 32u);
}

// A wait the device must refuse, with a part of the message that has to give the reason.
struct RefusedWait {
    double seconds;
    const char* why;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of RefusedWait;
// without it a failing case would be shown as raw bytes.
void PrintTo(const RefusedWait& wait, std::ostream* out) {
    *out << wait.seconds << " s";
}

class DeviceRefusedWait : public DeviceTest, public ::testing::WithParamInterface<RefusedWait> {};

// A wait that cannot be run is a misuse, reported with its reason, and no time passes; by
// advance() or as the bound of advanceUntil().
TEST_P(DeviceRefusedWait, IsReportedAndRunsNothing) {
    Device device(desc());
    device.launch();
    // Reports are still collected in errors() when the host is quiet, and the counts below depend
    // on that.
    device.host().setQuiet(true);

    device.advance(GetParam().seconds);
    ASSERT_EQ(device.engine().frame(), 0u);
    ASSERT_EQ(device.host().errors().size(), 1u);
    EXPECT_FALSE(device.advanceUntil([] { return false; }, GetParam().seconds));

    EXPECT_EQ(device.engine().frame(), 0u);
    EXPECT_EQ(device.engine().time(), 0);
    ASSERT_EQ(device.host().errors().size(), 2u);
    for (const std::string& line : device.host().errors()) {
        EXPECT_THAT(line, ::testing::HasSubstr("cannot advance"));
        EXPECT_THAT(line, ::testing::HasSubstr(GetParam().why));
    }
    // A refusal leaves nothing behind: the next valid wait runs its usual 0.1 x 60 = 6 frames.
    device.advance(0.1);
    EXPECT_EQ(device.engine().frame(), 6u);
}

// The values sit where a careless check would slip. -1/120 s is half a frame and would round to no
// frames at all, and NaN compares false with everything, so a test for "less than 0" lets it
// through. At 60 frames a second 4e7 s is 2.4e9 frames, beyond a signed 32-bit count, and 1e9 s is
// 6e10, beyond an unsigned one too.
INSTANTIATE_TEST_SUITE_P(Waits, DeviceRefusedWait,
                         ::testing::Values(RefusedWait{-1, "time only runs forwards"},
                                           RefusedWait{-1.0 / 120, "time only runs forwards"},
                                           RefusedWait{std::nan(""), "time only runs forwards"},
                                           RefusedWait{Device::kLongestWait + 1,
                                                       "a wait is at most 86400 s, a day"},
                                           RefusedWait{4e7, "a wait is at most 86400 s"},
                                           RefusedWait{1e9, "a wait is at most 86400 s"},
                                           RefusedWait{INFINITY, "a wait is at most 86400 s"}));

// The longest wait runs every one of its frames; with frames of a second each, quickly.
TEST_F(DeviceTest, TheLongestWaitIsRunWhole) {
    Device device(desc());
    device.launch();
    // With frames of 1 s the day takes 86400 frames instead of 5,184,000. Whole seconds also add
    // up exactly in a double, so the final time has no rounding error. The limit itself is
    // allowed; only a longer wait is refused.
    device.engine().setFrameInterval(1);

    device.advance(Device::kLongestWait);

    EXPECT_EQ(device.engine().frame(), 86400u);
    EXPECT_DOUBLE_EQ(device.engine().time(), 86400);
    EXPECT_TRUE(device.host().errors().empty());
}

TEST_F(DeviceTest, AdvanceUntilStopsAtTheFirstFrameWhereTheConditionHolds) {
    Device device(desc());
    device.launch();
    engine::Engine& engine = device.engine();

    // The condition is looked at before a frame is run as well as after: once it holds at frame
    // 10, a second wait whose condition is already true adds no frame. A condition that never
    // holds uses up its bound, 0.5 s or 30 frames, and ends at 40.
    EXPECT_TRUE(device.advanceUntil([&] { return engine.frame() == 10; }));
    EXPECT_EQ(engine.frame(), 10u);
    EXPECT_TRUE(device.advanceUntil([] { return true; }));
    EXPECT_EQ(engine.frame(), 10u);
    EXPECT_FALSE(device.advanceUntil([] { return false; }, 0.5));
    EXPECT_EQ(engine.frame(), 40u);
}

TEST_F(DeviceTest, TimeStopsAtTheFirstPackagingFaultOfAStrictRun) {
    Device device(desc());
    device.launch();
    device.advance(0.1);
    // The fault comes after 6 frames, and the full second asked for next adds none. advanceUntil()
    // must give up with false here, since its condition could never come true once time stands
    // still.
    device.engine().reportFault("picture", "missing.png", "the package");
    device.advance(1);
    EXPECT_EQ(device.engine().frame(), 6u);
    EXPECT_FALSE(device.advanceUntil([] { return false; }));
}

// ---- finding nodes ----

struct PathCase {
    const char* path;
    const char* found;  // nullptr: no node
};

TEST_F(DeviceTest, NodePathsStartAnywhereAndContinueThroughChildren) {
    Device device(desc());
    device.launch();
    // The first name may match at any depth, but each further name must be a direct child of the
    // node before it. So "layer/lock" finds nothing, as "lock" is a child of "bg", and "lock/bg"
    // fails because a path never climbs. An empty path names no node.
    const PathCase cases[] = {{"bg", "bg"},         {"lock", "lock"},
                              {"bg/lock", "lock"},  {"layer/bg/lock", "lock"},
                              {"layer", "layer"},   {"bg/missing", nullptr},
                              {"lock/bg", nullptr}, {"missing", nullptr},
                              {"", nullptr},        {"layer/lock", nullptr}};
    for (const PathCase& row : cases) {
        const engine::Node* node = device.node(row.path);
        if (row.found) {
            ASSERT_NE(node, nullptr) << row.path;
            EXPECT_EQ(node->name(), row.found) << row.path;
        } else {
            EXPECT_EQ(node, nullptr) << row.path;
        }
    }
}

TEST_F(DeviceTest, LocateGivesTheWorldCentreOfTheNodesBox) {
    Device device(desc());
    device.launch();
    // "lock" sits at (150, 50) inside "bg", whose 200×100 box is centred on (480, 320).
    EXPECT_EQ(device.locate("lock"), (Vec2{530, 320}));
    EXPECT_EQ(device.locate("bg"), (Vec2{480, 320}));
    // Halving the layer's height scale moves the world centre from y = 320 to 160 and leaves x at
    // 530, which shows that the scales of ancestors are counted in.
    device.layer()->setScale(1, 0.5);
    EXPECT_EQ(device.locate("bg/lock"), (Vec2{530, 160}));
    EXPECT_EQ(device.locate("nothing"), std::nullopt);
}

// ---- touches ----

TEST_F(DeviceTest, TapsReachTheNodeTheyAreAimedAt) {
    Device device(desc());
    device.launch();

    EXPECT_TRUE(device.tap("button"));
    EXPECT_EQ(setting(device, "taps"), 1);
    EXPECT_FALSE(device.tap("nothing"));

    // The same tap in steps: the move to (105, 95) stays within the button and counts nothing, the
    // lift counts one. A second lift has no touch to end and must not count again.
    EXPECT_TRUE(device.touchDown({100, 100}));
    device.touchMove({105, 95});
    EXPECT_EQ(setting(device, "taps"), 1);
    device.touchUp();
    EXPECT_EQ(setting(device, "taps"), 2);
    device.touchUp();
    EXPECT_EQ(setting(device, "taps"), 2);
}

TEST_F(DeviceTest, ACancelledTouchEndsWithoutATap) {
    Device device(desc());
    device.launch();
    EXPECT_TRUE(device.touchDown(*device.locate("button")));
    device.touchCancel();
    // The cancel has already ended the touch, so this lift reaches no handler and "taps" stays
    // unwritten. The tap that follows shows that a new touch can still begin.
    device.touchUp();
    EXPECT_EQ(setting(device, "taps"), -1);
    EXPECT_TRUE(device.tap("button"));
    EXPECT_EQ(setting(device, "taps"), 1);
}

TEST_F(DeviceTest, ATouchOutsideTheDesignAreaIsStillDelivered) {
    Device device(desc());
    device.launch();
    // (-20, 700) is left of the design area and above its 640. The layer's listener claims it,
    // hence true, and the button does not count it.
    EXPECT_TRUE(device.tap(Vec2{-20, 700}));
    EXPECT_EQ(device.engine().settings().getString("lastDown"), "-20,700");
    EXPECT_EQ(setting(device, "taps"), -1);
}

struct ScreenPointCase {
    Vec2 point;
    bool onScreen;  // the design area is 960 x 640, edges included
};

class DeviceScreenEdge : public DeviceTest,
                         public ::testing::WithParamInterface<ScreenPointCase> {};

TEST_P(DeviceScreenEdge, ATouchOffTheScreenIsReportedAndStillDelivered) {
    const ScreenPointCase c = GetParam();
    Device device(desc());
    device.launch();
    device.host().setQuiet(true);

    EXPECT_TRUE(device.touchDown(c.point));
    // The lift happens at the same point off the screen but adds no report of its own: one error
    // is expected for the whole touch.
    device.touchUp();

    EXPECT_EQ(device.engine().settings().getString("lastDown"),
              std::to_string(int(c.point.x)) + "," + std::to_string(int(c.point.y)));
    const auto& errors = device.host().errors();
    if (c.onScreen) {
        EXPECT_TRUE(errors.empty());
    } else {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr("outside the screen"));
    }
}

// Both corners count as on the screen. (-0.5, 10) does not, although its x is stored as "0", so
// the edge check has to use the point before it is cut to whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Points, DeviceScreenEdge,
    ::testing::Values(ScreenPointCase{{0, 0}, true}, ScreenPointCase{{960, 640}, true},
                      ScreenPointCase{{480, 320}, true}, ScreenPointCase{{-0.5, 10}, false},
                      ScreenPointCase{{961, 10}, false}, ScreenPointCase{{10, 641}, false},
                      ScreenPointCase{{-20, 700}, false}));

TEST_F(DeviceTest, AMoveOffTheScreenIsReportedToo) {
    Device device(desc());
    device.launch();
    device.host().setQuiet(true);
    // The touch begins on the screen, so the single report expected comes from the move to y =
    // 700, and the lift after it adds none.
    device.touchDown({100, 100});
    device.touchMove({100, 700});
    device.touchUp();
    ASSERT_EQ(device.host().errors().size(), 1u);
    EXPECT_THAT(device.host().errors()[0],
                ::testing::HasSubstr("a touch at (100, 700) is outside"));
}

TEST_F(DeviceTest, BackgroundForegroundAndBackKeyReachTheGame) {
    Device device(desc());
    device.launch();
    // The two journal entries are written by CountingApp's own overrides, so finding them proves
    // that the calls got as far as the game. The back key goes through the layer's listener, which
    // ends the application, and the host must see that request too.
    device.background();
    device.foreground();
    EXPECT_EQ(journalled(device, "app background"), 1u);
    EXPECT_EQ(journalled(device, "app foreground"), 1u);
    EXPECT_FALSE(device.applicationEnded());
    device.backKey();
    EXPECT_TRUE(device.applicationEnded());
    EXPECT_TRUE(device.host().endRequested());
}

// ---- read-back ----

TEST_F(DeviceTest, CapturesListsThePicturesInTheFolderByName) {
    Device device(desc());
    device.launch();
    // The listing goes by name and kind of entry, not by content: this one-letter file counts as a
    // picture, while the text file and the directory named like a picture do not. The captures are
    // asked for as "c" before "a" to show that the result is sorted, and one frame is enough for
    // both files to be there.
    std::ofstream(device.writableFolder() / "b.png") << "x";
    std::ofstream(device.writableFolder() / "notes.txt") << "x";
    fs::create_directory(device.writableFolder() / "folder.png");
    device.engine().capture().captureScreen("c.png", nullptr);
    device.engine().capture().captureScreen("a.png", nullptr);
    device.frames(1);

    EXPECT_THAT(device.captures(),
                ElementsAre(device.writableFolder() / "a.png", device.writableFolder() / "b.png",
                            device.writableFolder() / "c.png"));
}

}  // namespace
