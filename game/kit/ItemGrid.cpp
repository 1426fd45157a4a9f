/*
 * Creates one hidden sprite per category and item, then works by switching visibility: show
 * reveals one page of the selected category, and the hit tests skip whatever is hidden. addTo
 * hands the sprites to a layer, which has to happen before they can appear in the scene. Turning a
 * page or selecting a category only changes a number, so show must follow to bring the screen in
 * line.
 */
#include "kit/ItemGrid.hpp"

#include "engine/scene/Node.hpp"
#include "services/Touches.hpp"

std::string itemPicture(std::string_view folder, int item) {
    return std::string(folder) + std::to_string(item) + ".png";
}

ItemGrid::ItemGrid(engine::Engine& engine, engine::Node& stage, GridDesc desc)
    : desc_(desc),
      panel_(stage.child(desc.panel)),
      up_(stage.child(desc.up)),
      down_(stage.child(desc.down)),
      thumbnails_(desc.categories.size()) {
    markTouchTargets({up_, down_});
    // Items are appended in rising order, which puts item n at index n − 1 of its category, where
    // thumbnail() looks for it.
    for (int item = 1; item <= desc_.itemCount; ++item) {
        for (std::size_t c = 0; c < desc_.categories.size(); ++c) {
            const GridCategory& category = desc_.categories[c];
            auto thumbnail =
                engine::Sprite::create(engine, itemPicture(category.thumbnailFolder, item));
            thumbnail->setName(std::string(category.name) + "Thumb" + std::to_string(item));
            thumbnail->setPosition(slotOf(item));
            thumbnail->setVisible(false);
            thumbnail->setTouchTarget(true);
            thumbnails_[c].emplace_back(std::move(thumbnail));
        }
    }
}

void ItemGrid::addTo(engine::Node& layer, int depth) {
    for (auto& category : thumbnails_) {
        for (engine::Held<engine::Sprite>& thumbnail : category) {
            layer.addChild(thumbnail.take(), depth);
        }
    }
}

void ItemGrid::show() {
    panel_->setVisible(true);
    up_->setVisible(true);
    down_->setVisible(true);
    hideThumbnails();
    const int perPage = static_cast<int>(desc_.slots.size());
    // With 4 slots and gridPage 2 the first item is 4 * 2 + 1 = 9, and the page runs from 9 to 12.
    const int first = perPage * gridPage + 1;
    for (int item = first; item < first + perPage; ++item) {
        thumbnail(selectedCategory, item).setVisible(true);
    }
}

void ItemGrid::hide() {
    panel_->setVisible(false);
    up_->setVisible(false);
    down_->setVisible(false);
    hideThumbnails();
}

void ItemGrid::hideThumbnails() {
    for (auto& category : thumbnails_) {
        for (engine::Held<engine::Sprite>& thumbnail : category) {
            thumbnail->setVisible(false);
        }
    }
}

bool ItemGrid::turnPage(engine::Vec2 at) {
    const int pages = pageCount();
    // The visibility test keeps a hidden grid's arrows from taking touches. With 3 pages, up goes
    // from page 2 to 0 and down from 0 to 2.
    if (hits(*up_, at) && up_->visible()) {
        gridPage = (gridPage + 1) % pages;
    } else if (hits(*down_, at) && down_->visible()) {
        gridPage = gridPage == 0 ? pages - 1 : gridPage - 1;
    } else {
        return false;
    }
    return true;
}

std::optional<GridPick> ItemGrid::pick(engine::Vec2 at, std::span<const int> order) const {
    const int categories = static_cast<int>(thumbnails_.size());
    for (int item = 1; item <= desc_.itemCount; ++item) {
        // A category missing from a non-empty order is not tested at all.
        for (int i = 0; i < (order.empty() ? categories : static_cast<int>(order.size())); ++i) {
            const int c = order.empty() ? i : order[i];
            const engine::Sprite& shown = thumbnail(c, item);
            if (shown.visible() && hits(shown, at)) {
                return GridPick{c, item};
            }
        }
    }
    return std::nullopt;
}

std::optional<GridPick> ItemGrid::frontmost(engine::Vec2 at) const {
    // Walks addTo's order backwards, so the first hit is the sprite added last.
    for (int c = static_cast<int>(thumbnails_.size()) - 1; c >= 0; --c) {
        for (int item = desc_.itemCount; item >= 1; --item) {
            const engine::Sprite& shown = thumbnail(c, item);
            if (shown.visible() && hits(shown, at)) {
                return GridPick{c, item};
            }
        }
    }
    return std::nullopt;
}

engine::Sprite& ItemGrid::thumbnail(int category, int item) const {
    // Both lookups are checked and throw on a category or item out of range, item 0 included.
    return *thumbnails_.at(category).at(item - 1);
}

engine::Vec2 ItemGrid::slot(int index) const {
    return desc_.slots[index];
}

engine::Vec2 ItemGrid::slotOf(int item) const {
    // With 4 slots, item 6 gives (6 - 1) % 4 = 1, the second slot.
    return slot((item - 1) % static_cast<int>(desc_.slots.size()));
}

int ItemGrid::pageCount() const {
    const int perPage = static_cast<int>(desc_.slots.size());
    // Rounds up, so a partly filled last page counts: 12 items at 5 per page give 16 / 5 = 3.
    return (desc_.itemCount + perPage - 1) / perPage;
}
