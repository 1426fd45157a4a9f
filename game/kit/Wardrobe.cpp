// The wardrobe's build, entry and entrance show, the idle voice and the grid.
#include "kit/Wardrobe.hpp"

#include <string>
#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

// Members are initialised in the order the class declares them, and gridStage comes before desc_,
// so its settings are read from the parameter `desc`. One index c means the same category in
// catalogue_, categories_, gridCategories_ and buttons_.
Wardrobe::Wardrobe(engine::Engine& engine, FrameDesc frame, std::span<const WardrobeRow> catalogue,
                   const WardrobeDesc& desc)
    : ActivityFrame(engine, frame),
      gridStage(*this, {.starPeriod = desc.starPeriod,
                        .startLine = desc.startLine,
                        .idleVoices = desc.idleVoices,
                        .idleVoiceCount = desc.idleVoiceCount,
                        .buttonsStillFrame = desc.buttonsStillFrame,
                        .pickOrder = desc.pickOrder}),
      catalogue_(catalogue),
      desc_(desc),
      categories_(catalogue.size()) {
    for (const WardrobeRow& row : catalogue_) {
        gridCategories_.push_back({row.name, row.thumbnailFolder});
    }
}

Wardrobe::~Wardrobe() = default;

// The order matters: the stage is loaded before nodes are looked up in it, and the grid exists
// before the grid stage takes its address. The blocked test is a callback, so it reads itemBusy
// when asked, not its value at the build.
void Wardrobe::buildContent() {
    loadStage();
    findCategoryNodes();
    grid.emplace(engine(), *stage,
                 GridDesc{.categories = gridCategories_, .slots = desc_.gridSlots});
    gridStage.build({.stage = &stage,
                     .animated = &staged,
                     .grid = &*grid,
                     .buttons = &buttonsTimeline(),
                     .categoryButtons = buttons_,
                     .stars = stars_},
                    {.categoriesBlocked = [this] { return itemBusy; },
                     .categoryOpened = [this](int category) { categoryOpened(category); }});
}

void Wardrobe::loadStage() {
    engine::Layouts& layouts = engine().layouts();
    stage = engine::Held<engine::Node>(layouts.instance(desc_.stageLayout));
    sparkle = stage->child<engine::ParticleEffect>(desc_.sparkle);
    // Stays quiet until putOn() resets it.
    sparkle->stop();
    // Keep this order in step with the enumeration Staged, by which figure(), buttons() and the
    // timeline accessors pick their part.
    const std::array<AnimatedPart, 3> parts = {{
        {desc_.buttons, desc_.buttonsTimeline},
        {desc_.figure, desc_.figureTimeline},
        {desc_.curtains, desc_.curtainsTimeline},
    }};
    staged.load(layouts, *stage, parts);
    for (std::string_view star : desc_.stars) {
        stars_.push_back(stage->child<engine::ParticleEffect>(star));
    }
}

void Wardrobe::findCategoryNodes() {
    for (std::size_t c = 0; c < catalogue_.size(); ++c) {
        Category& category = categories_[c];
        const WardrobeRow& row = catalogue_[c];
        // The first empty path ends the list: with two paths filled, worn[0] and worn[1] are set
        // and worn[2] to worn[4] stay null, which wear() skips.
        for (std::size_t part = 0; part < row.worn.size() && !row.worn[part].path.empty(); ++part) {
            category.worn[part] = figure().path<engine::Sprite>(row.worn[part].path);
        }
        // Without a preview node the pointer stays null, and chooseItem() then puts the item on
        // without a flight.
        if (!row.previewNode.empty()) {
            category.preview = stage->child<engine::Sprite>(row.previewNode);
        }
        buttons_.push_back(buttons().child(row.button));
    }
}

void Wardrobe::enterContent() {
    gridStage.enter();
    // The flying pieces stay out of sight until fly() shows the chosen one.
    for (const Category& category : categories_) {
        if (category.preview) {
            category.preview->setVisible(false);
        }
    }
}

void Wardrobe::entranceFinishedContent() {
    using namespace engine::act;
    // Also cuts the start line if it is still playing.
    stopAllEffect();
    // The categories open only after the buttons' entrance has had its time, 1.5 s by default; the
    // figure and the curtains are looping by then.
    run(sequence(call([this] {
                     figureTimeline().play(desc_.idle, true);
                     curtainsTimeline().play(desc_.curtainsLoop, true);
                     buttonsTimeline().play(desc_.buttonsEntrance, false);
                 }),
                 wait(desc_.buttonsEntranceSeconds), call([this] {
                     buttonsTimeline().play(desc_.buttonsLoop, true);
                     gridStage.openCategories();
                 })));
}

void Wardrobe::gridFun() {
    grid->show();
}

void Wardrobe::gridFunOut() {
    grid->hide();
}

std::vector<engine::Node*> Wardrobe::cameraHiddenNodes() const {
    return {&buttons()};
}
