/*
 * Describes interface sprites as stacks of coloured triangle lists, with no image files involved.
 * spriteLayers picks the shape and sizes its parts in pixels; Builder cuts them into triangles and
 * divides by the sprite's size, so the output lies in unit coordinates with y growing upward.
 * Layers are listed back to front, so their order matters. labelSurface reports the fill behind a
 * label from the same constants, and contrastRatio compares two colours; changing a fill therefore
 * changes both the picture and the reported surface.
 */
#include "app/window/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mg {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Builds triangles in pixels and hands them over in the unit square.
class Builder {
public:
    // At least one pixel each way, so the division by size_ stays finite for an empty sprite.
    explicit Builder(Vec2 size) : size_(glm::max(size, Vec2(1))) {}

    // A convex polygon (pixels, in order) as a fan.
    std::vector<Vec2> polygon(const std::vector<Vec2>& points) const {
        std::vector<Vec2> out;
        // Every triangle shares points[0], so n points give n - 2 triangles: a rectangle's 4
        // points make 2 triangles, or 6 vertices. Fewer than 3 points give nothing.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            for (Vec2 p : {points[0], points[i], points[i + 1]}) out.push_back(p / size_);
        return out;
    }
    std::vector<Vec2> roundedRect(Vec2 min, Vec2 max, float radius) const {
        // Held between 0 and half the shorter side, so callers may pass too much or a negative r -
        // edge. A 100 by 20 box asked for 24 gets 10.
        radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
        std::vector<Vec2> pts;
        // Listed counter-clockwise from the top right, because the corner's index times a quarter
        // turn is also the angle its arc starts at. Reordering them would twist the outline.
        const Vec2 centres[] = {{max.x - radius, max.y - radius}, {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius},
                                {max.x - radius, min.y + radius}};
        for (int corner = 0; corner < 4; ++corner)
            for (int k = 0; k <= 6; ++k) {
                // Seven points per corner, both ends included: corner 1 runs from 90 to 180
                // degrees in steps of 15. The straight sides come from joining one corner's last
                // point to the next one's first.
                const float a = (static_cast<float>(corner) + static_cast<float>(k) / 6.0f) * kHalfTurn / 2;
                pts.push_back(centres[corner] + radius * Vec2(std::cos(a), std::sin(a)));
            }
        return polygon(pts);
    }
    std::vector<Vec2> disc(Vec2 centre, float radius, int segments = 40) const {
        std::vector<Vec2> pts;
        for (int k = 0; k < segments; ++k) {
            const float a = 2 * kHalfTurn * static_cast<float>(k) / static_cast<float>(segments);
            pts.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
        }
        return polygon(pts);
    }
    // A band between two radii from angle `from` to `to` (radians).
    std::vector<Vec2> arc(Vec2 centre, float inner, float outer, float from, float to, int segments = 40) const {
        std::vector<Vec2> out;
        for (int k = 0; k < segments; ++k) {
            const float a0 = from + (to - from) * static_cast<float>(k) / static_cast<float>(segments);
            const float a1 = from + (to - from) * static_cast<float>(k + 1) / static_cast<float>(segments);
            const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
            // A band is not convex, so a fan would fill its hole; each segment gets two triangles
            // of its own instead. With an inner radius of 0 the second one collapses and the band
            // becomes a pie slice, which Portrait uses.
            for (Vec2 p : {centre + inner * d0, centre + outer * d0, centre + outer * d1, centre + inner * d0, centre + outer * d1,
                           centre + inner * d1})
                out.push_back(p / size_);
        }
        return out;
    }
    std::vector<Vec2> star(Vec2 centre, float outer) const {
        // Fan from the centre over the ten points (the star is not convex, but it is star-shaped from its centre).
        std::vector<Vec2> out;
        const float inner = outer * 0.45f;
        for (int k = 0; k < 10; ++k) {
            // Starts at a quarter turn so that one tip points straight up, then steps 36 degrees
            // at a time.
            const float a0 = kHalfTurn / 2 + 2 * kHalfTurn * static_cast<float>(k) / 10, a1 = kHalfTurn / 2 + 2 * kHalfTurn * static_cast<float>(k + 1) / 10;
            // Even steps run from tip to notch and odd ones from notch to tip, so neighbouring
            // triangles share an edge.
            const float r0 = k % 2 == 0 ? outer : inner, r1 = k % 2 == 0 ? inner : outer;
            for (Vec2 p : {centre, centre + r0 * Vec2(std::cos(a0), std::sin(a0)), centre + r1 * Vec2(std::cos(a1), std::sin(a1))})
                out.push_back(p / size_);
        }
        return out;
    }
    // These corners run clockwise, unlike those of roundedRect, so layers come in both windings
    // and culling by facing would drop some shapes.
    std::vector<Vec2> rect(Vec2 min, Vec2 max) const { return polygon({min, {min.x, max.y}, max, {max.x, min.y}}); }

    Vec2 size() const { return size_; }
    Vec2 centre() const { return size_ / 2.0f; }
    float side() const { return std::min(size_.x, size_.y); }

private:
    Vec2 size_;
};

constexpr Color kSurface{0.96f, 0.945f, 0.91f, 1};     // panels: warm white
constexpr Color kButton{1.0f, 0.80f, 0.20f, 1};         // buttons: sunflower, dark ink on it
constexpr Color kTile{0.86f, 0.92f, 1.0f, 1};           // level tiles and digits
constexpr Color kEdge{0.16f, 0.20f, 0.27f, 1};          // borders
constexpr Color kLockTile{0.62f, 0.65f, 0.70f, 1};

// Shared by the lowest Backdrop band and labelSurface, so that the reported surface matches what
// is drawn.
constexpr float kBackdropDarkest = 0.8f;

Color buttonBody(Color colour, SelectionState state) {
    // Disabled replaces the yellow with grey instead of dimming it, though the caller's colour
    // still applies.
    if (state == SelectionState::Disabled) return times(Color{0.78f, 0.78f, 0.78f, 1}, colour);
    const Color body = times(kButton, colour);
    return state == SelectionState::Highlighted || state == SelectionState::Selected ? shade(body, 1.08f) : body;
}

std::vector<ShapeLayer> button(const Builder& b, Color colour, SelectionState state) {
    const Vec2 s = b.size();
    // Both scale with the shorter side within limits: a 200 by 60 button gets radius 18 and edge
    // 2.4, and its drop below is 3.6.
    const float r = std::min(24.0f, b.side() * 0.3f), edge = std::max(2.0f, b.side() * 0.04f);
    const bool pressed = state == SelectionState::Pressed, disabled = state == SelectionState::Disabled;
    const bool hover = state == SelectionState::Highlighted || state == SelectionState::Selected;
    const Color body = buttonBody(colour, state);
    const float drop = pressed ? 0.0f : std::max(3.0f, s.y * 0.06f);  // a pressed button sits down on its shadow
    std::vector<ShapeLayer> out;
    // The shadow starts at the bottom and the face sits higher by drop, so only a strip of that
    // height shows beneath it.
    out.push_back({b.roundedRect({0, 0}, {s.x, s.y - drop}, r), withAlpha(Color{0, 0, 0, 1}, 0.35f * colour.a)});
    out.push_back({b.roundedRect({0, drop}, s, r), withAlpha(hover ? Color{1, 1, 1, 1} : kEdge, colour.a)});
    out.push_back({b.roundedRect({edge, drop + edge}, {s.x - edge, s.y - edge}, r - edge), body});
    // A faint white gloss over the upper part of the face, left out when disabled. At 200 by 60 it
    // spans y from about 34.6 to 55.2.
    if (!disabled)
        out.push_back({b.roundedRect({edge * 2, drop + (s.y - drop) * 0.55f}, {s.x - edge * 2, s.y - edge * 2}, r - edge * 2),
                       withAlpha(Color{1, 1, 1, 1}, 0.22f * colour.a)});
    return out;
}

}  // namespace

std::vector<ShapeLayer> spriteLayers(const SpriteStyle& style, Vec2 size, Color colour, SelectionState state) {
    const Builder b(size);
    const Vec2 s = b.size(), c = b.centre();
    const float side = b.side();
    const Color tint = times(style.tint, colour);
    std::vector<ShapeLayer> out;
    switch (style.shape) {
        case SpriteShape::Panel: {
            const float r = std::min(28.0f, side * 0.08f), edge = std::max(3.0f, side * 0.008f);
            out.push_back({b.roundedRect({0, 0}, s, r), withAlpha(kEdge, colour.a)});
            // Taking edge off the radius keeps both corner arcs on the same centres, so the border
            // stays equally wide around the bend. On a very small panel the difference goes
            // negative and roundedRect makes square corners.
            out.push_back({b.roundedRect({edge, edge}, s - Vec2(edge), r - edge), times(kSurface, tint)});
            break;
        }
        case SpriteShape::Button: return button(b, tint, state);
        case SpriteShape::Star: {
            const float outer = side * 0.5f;
            out.push_back({b.star(c, outer), withAlpha(shade(tint, 0.6f), colour.a)});
            out.push_back({b.star(c, outer * 0.8f), tint});
            break;
        }
        case SpriteShape::Tile: {
            const float r = side * 0.18f, edge = std::max(2.0f, side * 0.05f);
            out.push_back({b.roundedRect({0, 0}, s, r), withAlpha(kEdge, colour.a)});
            out.push_back({b.roundedRect({edge, edge}, s - Vec2(edge), r - edge), times(kTile, tint)});
            break;
        }
        case SpriteShape::Lock: {
            const float r = side * 0.18f, edge = std::max(2.0f, side * 0.05f);
            out.push_back({b.roundedRect({0, 0}, s, r), withAlpha(kEdge, colour.a)});
            out.push_back({b.roundedRect({edge, edge}, s - Vec2(edge), r - edge), times(kLockTile, tint)});
            const float w = side * 0.5f, h = side * 0.36f;
            const Vec2 bodyMin(c.x - w / 2, c.y - side * 0.3f);
            // The shackle is a half ring centred on the body's top edge. The body is drawn next,
            // and the small disc in the tile's grey then reads as a keyhole.
            out.push_back({b.arc({c.x, bodyMin.y + h}, side * 0.12f, side * 0.19f, 0, kHalfTurn), withAlpha(kEdge, colour.a)});
            out.push_back({b.roundedRect(bodyMin, bodyMin + Vec2(w, h), side * 0.05f), withAlpha(kEdge, colour.a)});
            out.push_back({b.disc({c.x, bodyMin.y + h * 0.55f}, side * 0.05f), withAlpha(kLockTile, colour.a)});
            break;
        }
        case SpriteShape::Stick: {
            const float outer = side * 0.5f;
            out.push_back({b.disc(c, outer), withAlpha(Color{0, 0, 0, 1}, 0.25f * colour.a)});
            out.push_back({b.arc(c, outer * 0.86f, outer, 0, 2 * kHalfTurn), withAlpha(Color{1, 1, 1, 1}, 0.85f * colour.a)});
            out.push_back({b.disc(c, outer * 0.42f), withAlpha(shade(tint, 0.75f), 0.95f)});
            // Smaller than the disc beneath and shifted up, so the darker rim is thicker below.
            // With outer at 50 the rim shows 1 pixel at the top and 5 at the bottom.
            out.push_back({b.disc(c + Vec2(0, outer * 0.04f), outer * 0.36f), withAlpha(tint, 0.95f)});
            break;
        }
        case SpriteShape::Pause: {
            // The bars and the gap between them are all w wide: at side 100, two 22 by 70 bars
            // stand 22 apart.
            const float w = side * 0.22f, h = side * 0.7f;
            out.push_back({b.rect({c.x - w * 1.5f, c.y - h / 2}, {c.x - w * 0.5f, c.y + h / 2}), tint});
            out.push_back({b.rect({c.x + w * 0.5f, c.y - h / 2}, {c.x + w * 1.5f, c.y + h / 2}), tint});
            break;
        }
        case SpriteShape::Play: {
            const float h = side * 0.7f;
            out.push_back({b.polygon({{c.x - h * 0.4f, c.y - h / 2}, {c.x - h * 0.4f, c.y + h / 2}, {c.x + h * 0.5f, c.y}}), tint});
            break;
        }
        case SpriteShape::Portrait: {
            out.push_back({b.disc(c, side * 0.5f), tint});
            out.push_back({b.arc({c.x, c.y - side * 0.42f}, 0, side * 0.36f, 0, kHalfTurn), withAlpha(shade(tint, 0.55f), colour.a)});
            out.push_back({b.disc({c.x, c.y + side * 0.08f}, side * 0.2f), withAlpha(Color{0.94f, 0.78f, 0.63f, 1}, colour.a)});
            break;
        }
        // The radius asks for fully round ends; a bar narrower than it is high gets half its width
        // instead.
        case SpriteShape::Bar: out.push_back({b.roundedRect({0, 0}, s, s.y * 0.5f), tint}); break;
        case SpriteShape::Backdrop: {
            // Lighter at the top: eight bands.
            for (int k = 0; k < 8; ++k) {
                const float y0 = s.y * static_cast<float>(k) / 8, y1 = s.y * static_cast<float>(k + 1) / 8;
                // Factors climb from 0.8 at the bottom to 1.15 at the top, where shade caps bright
                // channels at 1.
                out.push_back({b.rect({0, y0}, {s.x, y1}), shade(tint, kBackdropDarkest + 0.05f * static_cast<float>(k))});
            }
            break;
        }
    }
    return out;
}

// Gives the fill for a draw colour of white, as the colour passed to spriteLayers is not known
// here. Shapes without a listed surface give nullopt, which callers must handle.
std::optional<Color> labelSurface(const SpriteStyle& style, SelectionState state) {
    switch (style.shape) {
        case SpriteShape::Panel: return times(kSurface, style.tint);
        case SpriteShape::Button: return buttonBody(style.tint, state);
        case SpriteShape::Tile: return times(kTile, style.tint);
        // The bottom band stands for the whole gradient, being its darkest part.
        case SpriteShape::Backdrop: return shade(style.tint, kBackdropDarkest);
        default: return std::nullopt;
    }
}

float contrastRatio(Color a, Color b) {
    auto luminance = [](Color c) {
        // Undoes the sRGB curve, since luminance must be summed from linear light; near black the
        // curve is a straight line.
        auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // The order of the arguments does not matter and alpha is ignored. Equal colours give 1, black
    // and white 1.05 / 0.05 = 21; the 0.05 also prevents division by zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace mg
