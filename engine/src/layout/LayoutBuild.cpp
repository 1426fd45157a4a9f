/*
 * Makes one node per layout entry, applies the entry's attributes, and hangs it under the latest
 * node one level up. Entries of type layout are delegated to the caller's function, which returns
 * a finished subtree, so its root is then treated like any other new node. Entries must come
 * parents first, starting with a single root at depth 0.
 */
#include "layout/LayoutBuild.hpp"

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/LoadingBar.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace engine::layout {

namespace {

// A missing particle file is named with the layout line that asks for it (the emitter's own
// report of it, without the line, is then the same fault and is not repeated).
std::unique_ptr<Node> makeParticle(Engine& engine, std::string_view layout, const Entry& entry) {
    // A particle entry must have its file set, because the optional is dereferenced here.
    const std::string& file = *entry.attributes.file;
    if (!engine.files().findFile(file)) {
        engine.reportFault("particle", file, engine.files().describeLookup(file),
                           std::string(layout) + ":" + std::to_string(entry.line) +
                               ": no particle file by that name");
    }
    return ParticleEffect::create(engine, file);
}

std::unique_ptr<Node> makeNode(Engine& engine, std::string_view layout, const Entry& entry,
                               const NestedLayout& nested) {
    switch (entry.type) {
        case EntryType::Sprite:
            return std::make_unique<Sprite>(engine);
        case EntryType::Bar:
            return std::make_unique<LoadingBar>(engine);
        case EntryType::Particle:
            return makeParticle(engine, layout, entry);
        case EntryType::Layout:
            return nested(entry);
        case EntryType::Node:
            break;
    }
    return std::make_unique<Node>(engine);
}

// The picture first, so that a size= given next overrides the picture's own size.
void applyPictures(Node& node, const NodeAttributes& a) {
    // The node's real class decides, not the entry type: the root of a nested layout may itself be
    // a sprite, a bar or an effect, and then takes these attributes too.
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (sprite && a.picture) {
        sprite->setPicture(*a.picture);
    }
    auto* bar = dynamic_cast<LoadingBar*>(&node);
    if (bar && a.percent) {
        bar->setPercent(*a.percent);
    }
    auto* effect = dynamic_cast<ParticleEffect*>(&node);
    // True only when active was given as false; an unset optional does not equal false, so the
    // effect is left alone.
    if (effect && a.active == false) {
        effect->stop();
    }
}

void applyAttributes(Node& node, const Entry& entry) {
    const NodeAttributes& a = entry.attributes;
    // For a nested layout this replaces the name its own file gave the root. Attributes left unset
    // below keep what that file set.
    node.setName(entry.name);
    applyPictures(node, a);
    if (a.size) {
        node.setContentSize(*a.size);
    }
    if (a.position) {
        node.setPosition(*a.position);
    }
    if (a.anchor) {
        node.setAnchor(*a.anchor);
    }
    if (a.scale) {
        node.setScale(a.scale->x, a.scale->y);
    }
    if (a.rotation) {
        node.setRotation(*a.rotation);
    }
    if (a.visible) {
        node.setVisible(*a.visible);
    }
    if (a.opacity) {
        node.setOpacity(*a.opacity);
    }
    if (a.color) {
        node.setColor(*a.color);
    }
}

}  // namespace

std::unique_ptr<Node> buildTree(Engine& engine, std::string_view file,
                                const std::vector<Entry>& entries, const NestedLayout& nested) {
    std::unique_ptr<Node> root;
    // The latest node of each depth: the parent of the next entry one level deeper.
    std::vector<Node*> latest;
    for (const Entry& entry : entries) {
        std::unique_ptr<Node> node = makeNode(engine, file, entry, nested);
        applyAttributes(*node, entry);
        // Without a z of its own, a nested root keeps the local z from its layout.
        const int z = entry.attributes.z.value_or(node->localZ());
        // Drops the nodes at this depth and deeper, leaving the parent last. With root, a and b
        // stored, an entry at depth 1 cuts the list to root, is added there, and is then stored in
        // a's place. A depth may be at most one more than that of the entry before.
        latest.resize(static_cast<std::size_t>(entry.depth));
        // Taken before ownership moves; the node itself stays where it is, so the pointer remains
        // good while the tree lives.
        Node* observer = node.get();
        if (entry.depth == 0) {
            node->setLocalZ(z);
            root = std::move(node);
        } else {
            latest.back()->addChild(std::move(node), z);
        }
        latest.push_back(observer);
    }
    // Null when there were no entries.
    return root;
}

}  // namespace engine::layout
