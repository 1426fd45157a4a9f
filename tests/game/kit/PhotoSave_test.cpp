// Saving a photo: one photo, one "savePhoto", and a save the player tapped reaches the host
// even when she leaves the scene before the preview has finished sliding away.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

struct Activity {
    const char* tile;
    const char* sceneClass;
    // The scene that `nextButton` leads to from this one, awaited in the second way of the leaving
    // test.
    const char* nextClass;
};

void PrintTo(const Activity& activity, std::ostream* out) {
    *out << activity.sceneClass;
}

// The scenes built on the activity frame.
const Activity kActivities[] = {
    {"brideDressUp", "GamePlaySceneDressUp", "GamePlaySceneMakeUp"},
    {"makeUp", "GamePlaySceneMakeUp", "GamePlaySceneCake"},
};

class PhotoSave : public GameTest, public ::testing::WithParamInterface<Activity> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        toActivity(GetParam().tile, GetParam().sceneClass);
        device.advance(2);
    }
    // Name and sending scene of every message sent since the journal mark.
    std::vector<std::pair<std::string, std::string>> messagesSince(std::size_t mark) const {
        std::vector<std::pair<std::string, std::string>> sent;
        // Entries keep the journal's order, so the first pair is the first message sent after the
        // mark. Each "message sent" entry must carry a "name" field, because it is dereferenced
        // unchecked.
        for (const engine::JournalEntry& entry : journalSince(mark)) {
            if (entry.event == "message sent") {
                sent.emplace_back(*entry.field("name"), entry.scene);
            }
        }
        return sent;
    }
};

TEST_P(PhotoSave, LeavingJustAfterSaveSendsThePhotoOnceBeforeTheNextScenesMessages) {
    struct Way {
        const char* button;
        const char* leadsTo;
    };
    for (const Way& way :
         {Way{"homeButton", "GamePlaySceneSelection"}, Way{"nextButton", GetParam().nextClass}}) {
        SCOPED_TRACE(way.button);
        // SetUp has already entered the activity for the first way. The second starts on the hub,
        // where home has led, and has to enter again.
        if (device.sceneClass() != GetParam().sceneClass) {
            toActivity(GetParam().tile, GetParam().sceneClass);
            device.advance(2);
        }
        photoInPreview();
        // Marked once the photo is in the preview, so whatever the entrance and the capture sent
        // stays out and `savePhoto` can be required as the very first message.
        const std::size_t journal = journalMark();
        device.tap("previewSave");
        // Leaves 0.1 s after the tap, while the preview is still sliding away; the save must not
        // depend on the slide reaching its end.
        device.advance(0.1);
        device.tap(way.button);
        reach(way.leadsTo);
        device.advance(2);

        const auto sent = messagesSince(journal);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(),
                  std::make_pair(std::string("savePhoto"), std::string(GetParam().sceneClass)));
        int saves = 0;
        bool newSceneSpoke = false;
        for (const auto& [name, scene] : sent) {
            // Counts over the whole stretch, including 2 s in the next scene, so a second send
            // from a late slide would show as 2.
            saves += name == "savePhoto";
            newSceneSpoke = newSceneSpoke || scene == way.leadsTo;
        }
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(newSceneSpoke) << "the next scene's messages came after the photo";
        // The way through `nextButton` ends in another activity; going home leaves the hub on
        // stage, where a further way could enter from.
        if (device.sceneClass() != "GamePlaySceneSelection") {
            device.tap("homeButton");
            reach("GamePlaySceneSelection");
        }
    }
}

TEST_P(PhotoSave, OnePhotoIsSavedOnceHoweverOftenSaveIsTapped) {
    photoInPreview();
    // This one mark serves both photos, so the count runs on: 1 after three taps at 0, 0.1 and
    // 0.15 s, then 2 after the second photo.
    const std::size_t sent = sentMark();
    device.tap("previewSave");
    device.advance(0.1);
    device.tap("previewSave");
    device.advance(0.05);
    device.tap("previewSave");
    device.advance(2);
    EXPECT_EQ(countSent("savePhoto", sent), 1);
    EXPECT_EQ(device.sceneClass(), GetParam().sceneClass);

    photoInPreview();
    device.tap("previewSave");
    device.advance(2);
    EXPECT_EQ(countSent("savePhoto", sent), 2) << "a new photo can be saved";
}

TEST_P(PhotoSave, AClosedPhotoIsNotSavedWhenTheSceneIsLeft) {
    photoInPreview();
    const std::size_t sent = sentMark();
    // The same 0.1 s timing as the save test, but through close: leaving mid-slide must send a
    // photo only if save was tapped.
    device.tap("previewClose");
    device.advance(0.1);
    device.tap("homeButton");
    reach("GamePlaySceneSelection");
    device.advance(2);
    EXPECT_EQ(countSent("savePhoto", sent), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFrameScene, PhotoSave, ::testing::ValuesIn(kActivities));

}  // namespace
}  // namespace gametest
