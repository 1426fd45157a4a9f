#pragma once

#include <string_view>
#include <type_traits>

#include "engine/scene/Node.hpp"

// The game's one walk of a '/'-joined node path ("centreBone_0/faceBone/crown") below `from`;
// "" names `from` itself. A missing link, or a last one of another type than T, is a
// packaging fault, reported by the node lookup, and a harmless stand-in comes back, so the
// result is never null.
template <class T = engine::Node>
T& nodeAt(engine::Node& from, std::string_view path) {
    if constexpr (std::is_same_v<T, engine::Node>) {
        if (path.empty()) {
            return from;
        }
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return *from.child<T>(path);
    }
    return *nodeAt(from, path.substr(0, slash)).template child<T>(path.substr(slash + 1));
}
