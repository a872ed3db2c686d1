#pragma once
// The game's sprites drawn from their recipes (platform/ui/sprite_styles.h): each shape is a few layers of
// triangles in the image rectangle's own 0..1 square, bottom layer first, laid out in pixels so that circles stay
// round and borders keep their width at any size. A button's look follows its state (hover, pressed, disabled).
#include "platform/math/types.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_styles.h"

#include <optional>
#include <vector>

namespace mg {

struct ShapeLayer {
    std::vector<Vec2> triangles;  // unit square of the rectangle
    Color colour;
};

// `size`: the rectangle in pixels; `colour`: the image's colour with its selectable's tint.
std::vector<ShapeLayer> spriteLayers(const SpriteStyle& style, Vec2 size, Color colour, SelectionState state = SelectionState::Normal);

// The colour of a label drawn on a sprite (dark ink on the game's light surfaces).
inline constexpr Color kSpriteInk = kInk;

// The darkest colour a label drawn on the sprite may sit on (its body, or a backdrop's darkest band), for a sprite
// drawn in white; nullopt for shapes that carry no text.
std::optional<Color> labelSurface(const SpriteStyle& style, SelectionState state = SelectionState::Normal);

// WCAG 2 contrast ratio of two opaque colours (1 to 21).
float contrastRatio(Color a, Color b);

}  // namespace mg
