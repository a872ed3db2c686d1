#pragma once
// How each named sprite looks. The game's images are drawn by our own code from a short recipe per name (a shape,
// a tint, an optional label) that the content's asset catalogue declares, so a sprite needs no image file and
// every size stays sharp. Kept by the world across scene loads, like materials (spriteStylesOf).
#include "platform/core/world.h"
#include "platform/math/types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

enum class SpriteShape {
    Panel,     // a rounded card with a border (popups, boxes)
    Button,    // a raised rounded button
    Star,      // a filled five-pointed star
    Lock,      // a padlock on a tile (a locked level)
    Tile,      // a rounded tile with its label large in the middle (level numbers, digits)
    Stick,     // the movement stick: a ring with its knob in the middle
    Pause,     // two bars
    Play,      // a triangle pointing right
    Portrait,  // a head and shoulders (people in dialogues)
    Bar,       // a flat bar (loading bars)
    Backdrop,  // a full-screen background, darker towards the bottom
};

// The dark ink (#1b1f24) of every text drawn on the light sprites (panels, buttons, tiles).
inline constexpr Color kInk{0.106f, 0.122f, 0.141f, 1};

struct SpriteStyle {
    SpriteShape shape = SpriteShape::Panel;
    Color tint{1, 1, 1, 1};
    std::string label;  // drawn on Tile (and Button when set)
};

class SpriteStyles : public WorldSystem {
public:
    void define(std::string name, SpriteStyle style) { styles_[std::move(name)] = std::move(style); }
    const SpriteStyle* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::size_t size() const { return styles_.size(); }
    void clear() { styles_.clear(); }

private:
    std::map<std::string, SpriteStyle, std::less<>> styles_;
};

// The world's sprite looks; added the first time they are asked for.
SpriteStyles& spriteStylesOf(World& world);
// The same for a reader: null when the world keeps none yet.
const SpriteStyles* spriteStylesIn(const World& world);

// "panel", "button", "star"...; nullopt for a name that is no shape.
std::optional<SpriteShape> spriteShapeNamed(std::string_view name);

}  // namespace mg
