#include "platform/core/screen.h"

#include <cmath>

namespace mg {

void ScreenSystem::setSize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void ScreenSystem::setDpi(float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) return;
    dpi_ = dpi;
}

ScreenSystem& screenOf(World& world) {
    if (ScreenSystem* existing = world.system<ScreenSystem>()) return *existing;
    return world.addSystem<ScreenSystem>();
}

}  // namespace mg
