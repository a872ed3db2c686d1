/*
 * Stores a drawing recipe per sprite name in a world system and looks recipes up by name. Writers
 * go through spriteStylesOf, which creates the system on demand; readers with a const World use
 * spriteStylesIn and must handle null. A separate fixed table turns shape names into enum values.
 */
#include "platform/ui/sprite_styles.h"

#include <array>
#include <utility>

namespace mg {

SpriteStyles& spriteStylesOf(World& world) {
    if (SpriteStyles* styles = world.system<SpriteStyles>()) return *styles;
    return world.addSystem<SpriteStyles>();
}

// A const World cannot gain a system, so this form reports absence instead of creating one.
const SpriteStyles* spriteStylesIn(const World& world) { return world.system<SpriteStyles>(); }

const SpriteStyle* SpriteStyles::find(std::string_view name) const {
    // The map's transparent comparator allows searching by string_view without building a
    // std::string. The returned pointer survives later define() calls, since map nodes do not
    // move, but not clear().
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

std::optional<SpriteShape> spriteShapeNamed(std::string_view name) {
    // A new SpriteShape can be found by name only once it has a row here, and the array size must
    // grow with it.
    static constexpr std::array<std::pair<std::string_view, SpriteShape>, 11> kNames{{{"panel", SpriteShape::Panel},
                                                                                      {"button", SpriteShape::Button},
                                                                                      {"star", SpriteShape::Star},
                                                                                      {"lock", SpriteShape::Lock},
                                                                                      {"tile", SpriteShape::Tile},
                                                                                      {"stick", SpriteShape::Stick},
                                                                                      {"pause", SpriteShape::Pause},
                                                                                      {"play", SpriteShape::Play},
                                                                                      {"portrait", SpriteShape::Portrait},
                                                                                      {"bar", SpriteShape::Bar},
                                                                                      {"backdrop", SpriteShape::Backdrop}}};
    // The match is exact and case-sensitive: "star" is found, "Star" gives nullopt.
    for (const auto& [n, s] : kNames)
        if (n == name) return s;
    return std::nullopt;
}

}  // namespace mg
