#pragma once
// Draws the platform UI: every graphic of UiSystem::drawList() bottom first (images with their fill; sprites from
// their recipes, one that nothing declares as a tinted panel with a darker rim; raw images tinted by their
// texture's name; texts with their font size, colour and alignment), then the lists of open dropdowns on top.
#include "app/window/text_cache.h"
#include "app/window/ui_painter.h"
#include "platform/ui/sprite_styles.h"
#include "platform/ui/ui_system.h"

#include <vector>

namespace mg {

class World;

class UiRenderer {
public:
    UiRenderer(UiPainter& painter, TextCache& text) : painter_(painter), text_(text) {}

    // Adds the UI to the painter (between its begin and end).
    void paint(World& world, const std::vector<UiDrawItem>& items);

private:
    void paintText(const UiDrawItem& item, const Text& text);
    void paintSprite(const UiDrawItem& item, const SpriteStyle& style);
    void paintOpenDropdowns(World& world);

    UiPainter& painter_;
    TextCache& text_;
};

}  // namespace mg
