#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace engine {
class Node;
class Sprite;
class Timeline;
}  // namespace engine

namespace gametest {

// The stage items by button number, as the scene names their thumbnails.
inline constexpr const char* kStageItemNames[] = {"carpet", "pillar", "gate"};

// The ceremony's stages in order, each named as its rows journal it when it fires, with the
// name its arming row journals.
enum class Stage { Confirm, Carriage, Bride, FirstRing, SecondRing, FirstCut, SecondCut };

// The wedding reached from the unlocked hub as a player does, its fade over.
class WeddingTest : public GameTest {
  protected:
    explicit WeddingTest(host::DeviceDesc desc = gameDevice()) : GameTest(std::move(desc)) {}
    void SetUp() override;
    // Runs in the hub before the wedding is opened (the title screen has reset the choices).
    virtual void beforeWedding() {}

    // Waits until the category buttons have come alive.
    void decorationOpen();
    // Opens the category and pages up until the item shows, then taps it.
    void apply(int category, int item);
    // A gate, grown: the tick shows.
    void decorate();
    // Plays the ceremony until `stage` is armed (the decoration included).
    void playTo(Stage stage);
    // What the player does to fire a stage: a tap or a ring's drag.
    void act(Stage stage);
    // The same action where the target will be once its stage comes (the knife's place on
    // the table, the rings' close-ups).
    void actEarly(Stage stage);
    // The ring's drag from where its close-up shows it to `to`, in `moves` steps.
    void dragRing(int ring, engine::Vec2 to, int moves = 8);

    // Whether the stage `name` has run since the journal entry `mark` (no failure if not).
    bool ran(std::string_view name, std::size_t mark) const;

    std::string thumbnail(int category, int item) const;
    engine::Node& node(std::string_view path) const;
    // Where the player touches a ring: where it waits, hidden, under its close-up.
    engine::Vec2 ringGrip(int ring) const;
};

// The stage's name as its first row journals it, and the name of the row that arms it.
const char* firedName(Stage stage);
const char* armedName(Stage stage);

}  // namespace gametest
