// The particle file reader, and the emitter that a description it accepts makes: stepped,
// restarted and drawn.
#include <cmath>
#include <fstream>

#include "FuzzSupport.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Scene.hpp"
#include "scene/ParticleReader.hpp"

namespace {

bool finite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Steps the emitter and checks what every particle looks like.
void watch(engine::Engine& engine, const engine::ParticleEffect& effect, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine.stepFrame();
        fuzzing::require(effect.alive() <= static_cast<std::size_t>(effect.desc().mostAlive));
        for (std::size_t i = 0; i < effect.alive(); ++i) {
            const engine::ParticleLook look = effect.look(i);
            fuzzing::require(finite(look.position) && std::isfinite(look.size) && look.size >= 0 &&
                             std::isfinite(look.turn));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::textOf(data, size);
    const engine::particles::ParticleRead read = engine::particles::readParticleText(text, "f");
    if (!read.error.empty()) {
        fuzzing::require(read.error.starts_with("f:"));
        return 0;
    }
    // A fresh engine on a package of just this file: the faults one input reports end with it.
    static host::SilentPlatform platform("fuzz-particles");
    const std::filesystem::path package = fuzzing::scratchFolder("particles");
    std::ofstream(package / "f.plist", std::ios::binary) << text;
    engine::Engine engine(platform, {.packageRoot = package});
    auto owned = engine::Scene::create(engine, {.sceneClass = "Fuzz", .withPhysics = false});
    engine::Scene* scene = owned.get();
    engine.director().runFirst(std::move(owned));
    auto* effect = scene->addChild(engine::ParticleEffect::create(engine, "f.plist"));
    effect->setPosition({480, 320});
    fuzzing::require(effect->desc().mostAlive == read.desc.mostAlive);
    watch(engine, *effect, 20);
    effect->setPosition({100, 600});
    effect->stop();
    watch(engine, *effect, 5);
    effect->reset();
    watch(engine, *effect, 5);
    const engine::Image image = engine::renderScene(engine);
    fuzzing::require(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4);
    return 0;
}
