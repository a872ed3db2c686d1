/*
 * Does the arithmetic for a fill kept between 0 and 1: it moves the value down or up by frame time
 * plus a tuned constant, clamps it, and tests it for empty and won.
 */
#include "minigames/fill_meter.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace mg {

float clampedFill(float fill) {
    if (std::isnan(fill)) return fill;
    return std::clamp(fill, 0.0f, 1.0f);
}

float drainedFill(float fill, float frameTime, const MeterTuning& tuning) {
    // With drainPerFrame 0.0007 and a frame of 0.02 seconds, 0.3 becomes 0.3 - (0.0002 + 0.0007) =
    // 0.2991.
    return clampedFill(fill - (frameTime / 100 + tuning.drainPerFrame));
}

float tappedFill(float fill, float frameTime, const MeterTuning& tuning) {
    return clampedFill(fill + (frameTime / 100 + tuning.gainPerTap));
}

bool isEmptyFill(float fill) { return fill == 0.0f; }

bool reachesWinLine(float fill, const MeterTuning& tuning) {
    const double f = fill;
    return tuning.comparison == WinComparison::Above ? f > tuning.winLine : f >= tuning.winLine;
}

bool meterImagePresent(const Ref<Image>& image, const Component& owner, OnceLatch& reported) {
    if (image) return true;
    if (reported.firstTime(true)) owner.log().error(owner.describe() + ": no meter image (Mask); the meter does nothing");
    return false;
}

}  // namespace mg
