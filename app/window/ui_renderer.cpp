/*
 * Walks the draw list and turns each graphic into painter calls, choosing the path by its dynamic
 * type. Images look their sprite up in the world's style table and become shape layers, a tinted
 * fill or a plain panel; texts get their texture from the cache and are placed by alignment. The
 * lists of expanded dropdowns follow after the loop, because later calls paint over earlier ones.
 * Nothing reaches the screen here: the painter draws at its end().
 */
#include "app/window/ui_renderer.h"

#include "app/window/name_colour.h"
#include "app/window/sprite_shapes.h"
#include "platform/core/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_styles.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace mg {
namespace {

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A sprite's rim, `width` pixels inside the rectangle.
std::vector<Vec2> rimTriangles(Vec2 size, float width) {
    // A rectangle no larger than two rims has no inside left, so with a width of 2 anything up to
    // 4 pixels gets none.
    if (size.x <= 2 * width || size.y <= 2 * width) return {};
    // The width is converted per axis to keep the rim even: 2 pixels on 100 by 50 are 0.02 across
    // and 0.04 up.
    const float u = width / size.x, v = width / size.y;
    auto band = [](Vec2 a, Vec2 b) { return std::vector<Vec2>{a, {a.x, b.y}, b, a, b, {b.x, a.y}}; };
    std::vector<Vec2> out;
    // The side bands stop short of the bottom and top ones, so a translucent rim is not blended
    // twice in the corners.
    for (const auto& part : {band({0, 0}, {1, v}), band({0, 1 - v}, {1, 1}), band({0, v}, {u, 1 - v}), band({1 - u, v}, {1, 1 - v})})
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

void UiRenderer::paint(World& world, const std::vector<UiDrawItem>& items) {
    const SpriteStyles* styles = spriteStylesIn(world);
    for (const UiDrawItem& item : items) {
        if (!item.graphic) continue;
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            paintText(item, *text);
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            const ImageFill fill = fillOf(*image);
            // Null covers three cases: an image without a sprite name, a world without styles and
            // a name the styles do not know.
            const SpriteStyle* style = image->sprite.empty() || !styles ? nullptr : styles->find(image->sprite);
            // A filled image must show only part of itself, which the layers do not provide for,
            // so it falls through to the fill below and takes just the style's tint.
            if (style && fill.type != ImageType::Filled) {
                paintSprite(item, *style);
                continue;
            }
            const Color colour = style ? Color{item.color.r * style->tint.r, item.color.g * style->tint.g, item.color.b * style->tint.b,
                                               item.color.a * style->tint.a}
                                       : item.color;
            painter_.fill(item.corners, fillTriangles(fill), colour);
            // The rim marks an image that names a sprite without a style; one with no sprite name
            // stays a plain panel.
            if (!image->sprite.empty() && !style && fill.type != ImageType::Filled)
                painter_.fill(item.corners, rimTriangles(rectSize(item.corners), 2.0f), darker(item.color, 0.7f));
        } else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
            Color c = item.color;
            if (!raw->texture.empty()) {
                // The name decides the hue alone: alpha stays the item's, so fading still works.
                const Color t = nameTint(raw->texture);
                c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a};
            }
            painter_.rect(item.corners, c);
        } else {
            painter_.rect(item.corners, item.color);
        }
    }
    paintOpenDropdowns(world);
}

void UiRenderer::paintSprite(const UiDrawItem& item, const SpriteStyle& style) {
    // The state comes from a Selectable on the graphic's own object; without one the sprite looks
    // normal.
    const Selectable* selectable = item.object ? item.object->getComponent<Selectable>() : nullptr;
    const SelectionState state = selectable ? selectable->state() : SelectionState::Normal;
    const Vec2 size = rectSize(item.corners);
    for (const ShapeLayer& layer : spriteLayers(style, size, item.color, state)) painter_.fill(item.corners, layer.triangles, layer.colour);
    if (style.label.empty() || item.color.a <= 0.0f) return;
    // The label is sized by the shorter side to fit both ways: 80 by 40 gives 22 pixels.
    const int pixels = std::max(1, static_cast<int>(std::lround(std::min(size.x, size.y) * 0.55f)));
    if (const TextImage* image = text_.get(FontFace::Sans, pixels, style.label, 0))
        painter_.image(placeTextBlock(item.corners, image->size, TextAnchor::MiddleCenter), *image, kSpriteInk);
}

void UiRenderer::paintText(const UiDrawItem& item, const Text& text) {
    const std::string shown = text.plainText();
    if (shown.empty() || item.color.a <= 0.0f) return;
    const Vec2 size = rectSize(item.corners);
    // At least 1, because the cache reads 0 as no wrapping, and a very narrow rectangle would then
    // get one long line.
    const int wrap = std::max(1, static_cast<int>(std::floor(size.x)));
    // Font sizes are in the canvas's units, like the rectangles: drawn at the canvas's scale.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.scale)));
    const TextImage* image = text_.get(FontFace::Sans, pixels, shown, wrap);
    if (!image) return;
    painter_.image(placeTextBlock(item.corners, image->size, text.alignment), *image, item.color);
}

// The open list hangs below the dropdown, one entry per option at the dropdown's height, the chosen one marked.
void UiRenderer::paintOpenDropdowns(World& world) {
    for (Dropdown* d : world.findObjectsOfType<Dropdown>()) {
        if (!d->isExpanded() || !d->isActiveAndEnabled()) continue;
        auto* rect = d->gameObject().getComponent<UiRect>();
        const auto bounds = rect ? rect->screenRect() : std::nullopt;
        // Without screen bounds there is nothing to hang the list from.
        if (!bounds) continue;
        const float h = bounds->size().y;
        const Text* itemText = d->itemText.get();
        const Text* caption = d->captionText.get();
        const std::optional<UiFrame> frame = rect->frame();
        const float scale = frame ? frameScale(*frame) : 1.0f;
        // Size and colour come from the item text, else from the caption, else from fixed
        // defaults.
        const int authoredSize = itemText ? itemText->fontSize : caption ? caption->fontSize : 14;
        const int fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(authoredSize) * scale)));
        const Color textColour = itemText ? itemText->color : caption ? caption->color : Color{0.1f, 0.1f, 0.1f, 1};
        const auto& options = d->options();
        for (std::size_t i = 0; i < options.size(); ++i) {
            // Y grows upward, so entries go down by subtraction: with the dropdown's bottom at 200
            // and a height of 30, entry 0 spans 200 to 170 and entry 1 spans 170 to 140.
            const Vec2 max(bounds->max.x, bounds->min.y - h * static_cast<float>(i));
            const Vec2 min(bounds->min.x, max.y - h);
            const bool chosen = static_cast<int>(i) == d->value();
            painter_.rect(min, max, chosen ? Color{0.82f, 0.88f, 1.0f, 1} : Color{0.97f, 0.97f, 0.97f, 1});
            const Corners corners{min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
            const Vec2 margin(10 * scale, 0);
            // Only the left corners move in, as the text is left-aligned; the background keeps the
            // full width.
            const Corners inset{corners[0] + margin, corners[1] + margin, corners[2], corners[3]};
            if (const TextImage* img = text_.get(FontFace::Sans, fontSize, options[i].text, 0))
                painter_.image(placeTextBlock(inset, img->size, TextAnchor::MiddleLeft), *img, textColour);
        }
    }
}

}  // namespace mg
