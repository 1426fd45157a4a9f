// The wardrobe's build, entry and entrance show, the idle voice and the grid.
#include "kit/Wardrobe.hpp"

#include <string>
#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace {

constexpr int kStageDepth = 1;
constexpr int kThumbnailDepth = 2;
// One idle cycle: a pause, the line drawn, a pause, the line played, a long silence.
constexpr double kBeforeDraw = 1.0;
constexpr double kBeforeLine = 2.0;
constexpr double kAfterLine = 10.0;

// Walks a '/'-joined chain of child names, each missing link reported; the last one must be
// a sprite.
engine::Sprite* spriteAt(engine::Node& from, std::string_view path) {
    engine::Node* at = &from;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/')) {
        at = at->child(path.substr(0, slash));
        path.remove_prefix(slash + 1);
    }
    return at->child<engine::Sprite>(path);
}

}  // namespace

Wardrobe::Wardrobe(engine::Engine& engine, FrameDesc frame, std::span<const WardrobeRow> catalogue,
                   const WardrobeDesc& desc)
    : ActivityFrame(engine, std::move(frame)),
      categoryEnabled(catalogue.size(), false),
      catalogue_(catalogue),
      desc_(desc),
      categories_(catalogue.size()) {
    for (const WardrobeRow& row : catalogue_) {
        gridCategories_.push_back({row.name, row.thumbnailFolder});
    }
}

Wardrobe::~Wardrobe() = default;

void Wardrobe::buildContent() {
    speechRandom.seed(static_cast<std::minstd_rand::result_type>(engine().frame()));
    loadStage();
    findCategoryNodes();
    grid.emplace(engine(), *stage,
                 GridDesc{.categories = gridCategories_, .slots = desc_.gridSlots});
}

void Wardrobe::loadStage() {
    engine::Layouts& layouts = engine().layouts();
    stage = engine::Held<engine::Node>(layouts.instance(desc_.stageLayout));
    sparkle = stage->child<engine::ParticleEffect>(desc_.sparkle);
    sparkle->stop();
    figure = stage->child(desc_.figure);
    figureTimeline = engine::Held<engine::Timeline>(layouts.timeline(desc_.figureTimeline));
}

void Wardrobe::findCategoryNodes() {
    engine::Layouts& layouts = engine().layouts();
    for (std::size_t c = 0; c < catalogue_.size(); ++c) {
        const auto& worn = catalogue_[c].worn;
        for (std::size_t part = 0; part < worn.size() && !worn[part].path.empty(); ++part) {
            categories_[c].worn[part] = spriteAt(*figure, worn[part].path);
        }
    }
    for (std::size_t c = 0; c < catalogue_.size(); ++c) {
        categories_[c].preview = stage->child<engine::Sprite>(catalogue_[c].previewNode);
    }
    buttons = stage->child(desc_.buttons);
    curtains = stage->child(desc_.curtains);
    curtainsTimeline = engine::Held<engine::Timeline>(layouts.timeline(desc_.curtainsTimeline));
    buttonsTimeline = engine::Held<engine::Timeline>(layouts.timeline(desc_.buttonsTimeline));
    for (std::string_view star : desc_.stars) {
        stars_.push_back(stage->child<engine::ParticleEffect>(star));
    }
    for (std::size_t c = 0; c < catalogue_.size(); ++c) {
        categories_[c].button = buttons->child(catalogue_[c].button);
    }
}

void Wardrobe::enterContent() {
    addChild(stage.take(), kStageDepth);
    buttons->runTimeline(buttonsTimeline.take());
    figure->runTimeline(figureTimeline.take());
    curtains->runTimeline(curtainsTimeline.take());
    grid->hide();
    startStarLoop();
    playEffect(desc_.startLine);
    startIdleVoiceLoop();
    grid->addTo(*this, kThumbnailDepth);
    for (const Category& category : categories_) {
        category.preview->setVisible(false);
    }
}

// Runs on the scene until its actions are stopped.
void Wardrobe::startStarLoop() {
    if (stars_.empty()) {
        return;
    }
    using namespace engine::act;
    run(forever(sequence(call([this] {
                             for (engine::ParticleEffect* star : stars_) {
                                 star->reset();
                             }
                         }),
                         wait(desc_.starPeriod))));
}

// Runs on the scene until its actions are stopped (the home button).
void Wardrobe::startIdleVoiceLoop() {
    using namespace engine::act;
    const auto count = static_cast<unsigned>(desc_.idleVoiceCount);
    run(forever(sequence(
        wait(kBeforeDraw),
        call([this, count] { speechIndex = static_cast<int>(speechRandom() % count); }),
        wait(kBeforeLine), call([this] {
            playEffect(std::string(desc_.idleVoices) + std::to_string(speechIndex) + ".mp3");
        }),
        wait(kAfterLine))));
}

void Wardrobe::entranceFinishedContent() {
    using namespace engine::act;
    // Also cuts the start line if it is still playing.
    stopAllEffect();
    run(sequence(call([this] {
                     figureTimeline->play(desc_.idle, true);
                     curtainsTimeline->play(desc_.curtainsLoop, true);
                     buttonsTimeline->play(desc_.buttonsEntrance, false);
                 }),
                 wait(desc_.buttonsEntranceSeconds), call([this] {
                     buttonsTimeline->play(desc_.buttonsLoop, true);
                     categoryEnabled.assign(categoryEnabled.size(), true);
                 })));
}

void Wardrobe::gridFun() {
    grid->show();
}

void Wardrobe::gridFunOut() {
    grid->hide();
}

std::vector<engine::Node*> Wardrobe::cameraHiddenNodes() const {
    return {buttons};
}
