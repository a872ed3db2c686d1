#pragma once
// The helps drawn over the game: the frame time in the top-right corner (when shown: F3) and, while open (F1), the inspector
// panel on the left, scrolled with the mouse wheel.
#include "app/window/frame_clock.h"
#include "app/window/text_cache.h"
#include "app/window/ui_painter.h"

namespace mg {

class World;

class Overlay {
public:
    Overlay(UiPainter& painter, TextCache& text) : painter_(painter), text_(text) {}

    bool inspectorOpen() const { return inspectorOpen_; }
    void toggleInspector() { inspectorOpen_ = !inspectorOpen_; }
    bool frameTimeShown() const { return frameTimeShown_; }
    void showFrameTime(bool shown) { frameTimeShown_ = shown; }
    // Lines scrolled; positive moves the list up to show later lines.
    void scroll(float lines);
    int firstLine() const { return firstLine_; }

    void paint(const World& world, const FrameClock& clock, Vec2 screen);

private:
    void paintFrameTime(const FrameClock& clock, Vec2 screen);
    void paintInspector(const World& world, Vec2 screen);

    UiPainter& painter_;
    TextCache& text_;
    bool inspectorOpen_ = false;
    bool frameTimeShown_ = false;
    int firstLine_ = 0;
    int lineCount_ = 0;
};

}  // namespace mg
