#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/action/Action.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"
#include "kit/ActivityFrame.hpp"
#include "kit/AnimatedNodes.hpp"
#include "kit/GridStage.hpp"
#include "kit/ItemGrid.hpp"
#include "kit/SceneLoops.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
}  // namespace engine

// Dressing a figure on a stage: category buttons open the item grid; a chosen item's piece
// flies onto the figure, the figure wears it and reacts, and the choice is stored. A scene is
// a catalogue (one row per category) and a description of its stage.

inline constexpr std::size_t kMaxWornParts = 5;
inline constexpr std::size_t kMaxPutOnSounds = 3;

// One node below the figure that shows the worn item, and the folder of its pictures.
struct WornPart {
    // Empty: the part keeps its picture (only its opacity changes).
    std::string_view folder = {};
    // Names from the figure down, joined by '/'; empty ends a row's list.
    std::string_view path = {};
    // Shown when the item is put on; false keeps the visibility the layout gives it.
    bool shown = true;
    // The opacity the part takes when the item is put on; -1 keeps it.
    int opacity = -1;
};

// The figure scaling to `scale` over `seconds`; a scale of 0 is no zoom.
struct Zoom {
    double scale = 0;
    double seconds = 0;
};

// One category: where its pictures live, which nodes it dresses and how the figure reacts.
struct WardrobeRow {
    std::string_view name = {};
    // The category button, a child of the buttons node.
    std::string_view button = {};
    std::string_view thumbnailFolder = {};
    // The piece that flies to the figure (a child of the stage) and its pictures. Empty: the
    // item is not flown; it is put on at the choice and the rest is the scene's (itemChosen).
    std::string_view previewNode = {};
    std::string_view previewFolder = {};
    std::array<WornPart, kMaxWornParts> worn = {};
    // The stored setting that remembers the choice (a DressUpChoice); empty when it is not
    // remembered.
    std::string_view storedKey = {};
    engine::Vec2 flightTarget = {};
    // What the figure plays, looping, the moment the item is chosen; empty: nothing.
    std::string_view atChoice = {};
    // The figure's zoom the moment the item is chosen, beside everything else.
    Zoom atChoiceZoom = {};
    // The figure's zoom after the wait before the reaction; the reaction follows it.
    Zoom reactionZoom = {};
    std::string_view reaction = {};
    double holdSeconds = 0;
    // Started together when the item is on; empty ends the list.
    std::array<std::string_view, kMaxPutOnSounds> sounds = {};
};

// The stage of one dressing scene; names are children of the stage layout's root.
struct WardrobeDesc {
    std::string_view stageLayout = {};
    std::string_view figure = {};
    std::string_view figureTimeline = {};
    // The figure's pose between reactions, looped.
    std::string_view idle = {};
    std::string_view buttons = "girlBtns";
    std::string_view buttonsTimeline = {};
    std::string_view buttonsEntrance = "animation1";
    std::string_view buttonsLoop = "animation2";
    // The buttons' still pose while the grid is open or a piece is on its way.
    int buttonsStillFrame = 160;
    std::string_view curtains = "curtains";
    std::string_view curtainsTimeline = {};
    std::string_view curtainsLoop = "curtainsAni";
    // Bursts when an item is put on.
    std::string_view sparkle = "shineStar";
    // Particle effects restarted together every starPeriod seconds from the entry on.
    std::span<const std::string_view> stars = {};
    double starPeriod = 3.0;
    std::span<const engine::Vec2> gridSlots = {};
    // The order in which a touch tests the categories' thumbnails (all in number order when
    // empty).
    std::span<const int> pickOrder = {};
    // The slot a piece waits in after it has been worn once.
    int restSlot = 1;
    std::string_view startLine = brideVoice::startLine;
    // Idle voice lines: folder + 0 … idleVoiceCount − 1 + ".mp3".
    std::string_view idleVoices = brideVoice::idleLines;
    int idleVoiceCount = brideVoice::idleLineCount;
    std::string_view chosenSound = "sounds/selection1.mp3";
    double flightSeconds = 0.5;
    // An ease wrapped round the flight's move (engine::act::cubicInOut, ...); none when null.
    engine::ActionPtr (*flightEase)(engine::ActionPtr) = nullptr;
    // Choosing an item lets the player take a photo.
    bool cameraAtChoice = true;
    double beforeReaction = 1.2;
    // The buttons' entrance, after which the categories open.
    double buttonsEntranceSeconds = 1.5;
};

class Wardrobe : public ActivityFrame {
  public:
    // The catalogue and the description must outlive the scene (static tables).
    Wardrobe(engine::Engine& engine, FrameDesc frame, std::span<const WardrobeRow> catalogue,
             const WardrobeDesc& desc);
    ~Wardrobe() override;

    // Shows the grid panel, its arrows and the four thumbnails of the current category and
    // page; every other thumbnail is hidden.
    void gridFun() override;
    // Hides the grid panel, its arrows and every thumbnail.
    void gridFunOut() override;

  protected:
    void buildContent() override;
    void enterContent() override;
    void entranceFinishedContent() override;
    bool touchDownContent(const engine::Touch& touch) override;
    std::vector<engine::Node*> cameraHiddenNodes() const override;

    // A category button was taken, before its grid shows.
    virtual void categoryOpened(int /*category*/) {}
    // Last step of every choice of an item (after its flight has started, if it flies).
    virtual void itemChosen(int /*category*/, int /*item*/) {}
    // Gives each worn part of the category its picture of `item`, visibility and opacity.
    void wear(int category, int item);

    // ---- scene state (the grid keeps selectedCategory and gridPage; the grid stage
    // categoryEnabled and speechIndex) ----
    bool itemBusy = false;
    std::optional<ItemGrid> grid;
    GridStage gridStage;

    // ---- nodes: the stage is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> stage;
    engine::ParticleEffect* sparkle = nullptr;
    // The buttons' panel, the figure and the curtains, each with its timeline (see Staged).
    AnimatedNodes staged;
    engine::Node& figure() const { return staged.node(Figure); }
    engine::Timeline& figureTimeline() const { return staged.timeline(Figure); }
    engine::Node& buttons() const { return staged.node(Buttons); }
    engine::Timeline& buttonsTimeline() const { return staged.timeline(Buttons); }
    engine::Timeline& curtainsTimeline() const { return staged.timeline(Curtains); }

  private:
    // In the order the timelines start at the entry.
    enum Staged { Buttons, Figure, Curtains };
    struct Category {
        engine::Sprite* preview = nullptr;
        // In the row's order; null past the row's parts.
        std::array<engine::Sprite*, kMaxWornParts> worn{};
    };

    void loadStage();
    void findCategoryNodes();

    void chooseItem(int category, int item);
    // The flying part of a choice: the piece, the camera, the flight and the reaction.
    void fly(int category, int item);
    void flyPreview(int category, int item);
    void startReaction(int category);
    void putOn(int category, int item);

    std::span<const WardrobeRow> catalogue_;
    const WardrobeDesc& desc_;
    std::vector<Category> categories_;
    std::vector<GridCategory> gridCategories_;
    std::vector<engine::Node*> buttons_;
    std::vector<engine::ParticleEffect*> stars_;
};
