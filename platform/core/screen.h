#pragma once
// The screen the game is shown on, as components see it: its size in pixels, its pixel density, and the state of
// the mouse cursor the game asked for. Headless the size is fixed (1920×1080, 160 dpi) unless a test or the runner
// sets it; the window keeps it equal to its drawable size and honours the cursor requests.
#include "platform/core/world.h"

namespace mg {

class ScreenSystem : public WorldSystem {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    // Sizes below one pixel and non-positive densities are refused; the old value stays.
    void setSize(int width, int height);
    void setDpi(float dpi);

    bool cursorLocked() const { return cursorLocked_; }
    bool cursorVisible() const { return cursorVisible_; }
    void lockCursor(bool locked) { cursorLocked_ = locked; }
    void showCursor(bool visible) { cursorVisible_ = visible; }

private:
    int width_ = 1920;
    int height_ = 1080;
    float dpi_ = 160.0f;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
};

// The world's screen; one with the defaults is added the first time it is asked for.
ScreenSystem& screenOf(World& world);

}  // namespace mg
