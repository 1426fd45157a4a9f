// The layout and timeline reader, and the tree and timeline it builds.
#include <algorithm>

#include "FuzzSupport.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "layout/LayoutBuild.hpp"
#include "layout/LayoutText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::layout::ParsedLayout parsed = engine::layout::parseLayout(fuzzing::textOf(data, size));
    if (parsed.error) {
        return 0;
    }
    // A fresh engine on an empty package: the faults one input reports end with it.
    static host::SilentPlatform platform("fuzz-layout");
    engine::Engine engine(platform, {.packageRoot = platform.writableFolder()});
    auto nested = [&engine](const engine::layout::Entry&) {
        return std::make_unique<engine::Node>(engine);
    };
    std::unique_ptr<engine::Node> root =
        engine::layout::buildTree(engine, "fuzzed.csb", parsed.entries, nested);
    fuzzing::require(root != nullptr);
    auto timelineData = std::make_shared<engine::TimelineData>(std::move(parsed.timeline));
    engine::Timeline* timeline =
        root->runTimeline(std::make_unique<engine::Timeline>(engine, timelineData));
    for (const engine::TimelineAnimation& animation : timelineData->animations) {
        timeline->play(animation.name, true);
        timeline->advance(0.5);
    }
    timeline->holdAt(std::max(0, timelineData->length / 2));
    timeline->playFrom(0);
    timeline->advance(timelineData->length / 60.0 + 1);
    return 0;
}
