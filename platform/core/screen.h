#pragma once
// The screen the game is shown on, as components see it: its size in pixels, its pixel density, and the state of
// the mouse cursor the game asked for. Headless the size is fixed (1920×1080, 160 dpi) unless a test or the runner
// sets it; the window keeps it equal to its drawable size and its display's density, and honours the cursor
// requests (a locked cursor is held in the window and reports only motion; a hidden one is not drawn). The UI lays
// its canvases out on this size.
#include "platform/core/world.h"

#include <cstdint>
#include <vector>

namespace mg {

// A change of the cursor's state the game asked for, in the frame it asked.
struct CursorChange {
    std::int64_t frame = 0;
    bool locked = false;
    bool visible = true;
    friend bool operator==(const CursorChange&, const CursorChange&) = default;
};

// The phone's screen orientation as the game asks for it. The engine has no display of its own to turn, so the
// requested orientation is only kept for the window and the tests to read.
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class ScreenSystem : public WorldSystem {
public:
    explicit ScreenSystem(World& world) : world_(world) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    // Counts the size changes, so a reader that keeps a layout knows when to lay out again.
    std::uint64_t sizeRevision() const { return sizeRevision_; }
    // Sizes below one pixel and non-positive or non-finite densities are refused (logged); the old value stays.
    void setSize(int width, int height);
    void setDpi(float dpi);

    bool cursorLocked() const { return cursorLocked_; }
    bool cursorVisible() const { return cursorVisible_; }
    void lockCursor(bool locked);
    void showCursor(bool visible);
    // The requests that changed the cursor's state, oldest first (a repeated request changes nothing).
    const std::vector<CursorChange>& cursorChanges() const { return cursorChanges_; }

    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

private:
    void recordCursor();

    World& world_;
    int width_ = 1920;
    int height_ = 1080;
    float dpi_ = 160.0f;
    std::uint64_t sizeRevision_ = 0;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::vector<CursorChange> cursorChanges_;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

// The world's screen; one with the defaults is added the first time it is asked for.
ScreenSystem& screenOf(World& world);
// The world's screen, or null when nothing asked for it yet (readers that must not add it).
const ScreenSystem* findScreen(const World& world);

}  // namespace mg
