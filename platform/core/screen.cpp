/*
 * Keeps the screen size, density and cursor state that the game reads, and adds this system to a
 * world on first request through screenOf. Setters act only on real changes or acceptable values,
 * so the size revision and the cursor history grow only when something differs.
 */
#include "platform/core/screen.h"

#include "platform/core/log.h"

#include <cmath>
#include <string>

namespace mg {

void ScreenSystem::setSize(int width, int height) {
    if (width < 1 || height < 1) {
        world_.log().error("screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused; it stays " +
                           std::to_string(width_) + "x" + std::to_string(height_));
        return;
    }
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++sizeRevision_;
}

void ScreenSystem::setDpi(float dpi) {
    // The negated comparison also refuses NaN, for which dpi > 0 is false; infinity passes it and
    // is caught by isfinite.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        world_.log().error("screen density " + std::to_string(dpi) + " dpi refused");
        return;
    }
    dpi_ = dpi;
}

void ScreenSystem::lockCursor(bool locked) {
    if (locked == cursorLocked_) return;
    cursorLocked_ = locked;
    recordCursor();
}

void ScreenSystem::showCursor(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    recordCursor();
}

void ScreenSystem::recordCursor() { cursorChanges_.push_back({world_.frameCount(), cursorLocked_, cursorVisible_}); }

ScreenSystem& screenOf(World& world) {
    if (ScreenSystem* existing = world.system<ScreenSystem>()) return *existing;
    return world.addSystem<ScreenSystem>(world);
}

const ScreenSystem* findScreen(const World& world) { return world.system<ScreenSystem>(); }

}  // namespace mg
