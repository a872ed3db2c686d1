/*
 * Converts a pointer position into the knob's offset and axis values. The two axes are clamped
 * separately, so a diagonal drag can reach the full value on both, and an axis not in use keeps 0.
 */
#include "platform/packages/stick_math.h"

#include "platform/math/mathf.h"

#include <algorithm>

namespace mg {

bool usesHorizontal(StickAxes axes) { return axes == StickAxes::Both || axes == StickAxes::OnlyHorizontal; }
bool usesVertical(StickAxes axes) { return axes == StickAxes::Both || axes == StickAxes::OnlyVertical; }

StickReading readStick(Vec2 pointer, Vec2 rest, int movementRange, StickAxes axes) {
    StickReading r;
    // Also keeps the divisions below from a zero range.
    if (movementRange <= 0) return r;
    const auto axisOffset = [movementRange](float distance) {
        // With a range of 100, a distance of 37.9 becomes 37 and reads 0.37; -250 becomes -100 and
        // reads -1.
        return std::clamp(truncToInt(distance), -movementRange, movementRange);
    };
    const float range = static_cast<float>(movementRange);
    if (usesHorizontal(axes)) {
        const int dx = axisOffset(pointer.x - rest.x);
        r.offset.x = static_cast<float>(dx);
        r.horizontal = static_cast<float>(dx) / range;
    }
    if (usesVertical(axes)) {
        const int dy = axisOffset(pointer.y - rest.y);
        r.offset.y = static_cast<float>(dy);
        r.vertical = static_cast<float>(dy) / range;
    }
    return r;
}

}  // namespace mg
