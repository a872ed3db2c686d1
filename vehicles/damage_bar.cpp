/*
 * Holds the arithmetic and thresholds shared by the damage bars, plus their check for a missing
 * image.
 */
#include "vehicles/damage_bar.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace mg {

float damagedFill(float fill, float amount, float frameTime) {
    const float next = fill + (amount + frameTime / 100);
    // NaN is caught before the clamp, which would pass it through; the old fill is kept instead.
    return std::isnan(next) ? fill : std::clamp(next, 0.0f, 1.0f);
}

bool isBurning(float fill) { return fill > kBurningLine; }
bool isBeaten(float fill) { return fill > kBeatenLine; }

bool damageBarPresent(const Ref<Image>& image, const Component& owner, Once& reported) {
    if (image) return true;
    if (reported.firstTime()) owner.log().error(owner.describe() + ": no damage bar image (Mask); the bar does nothing");
    return false;
}

}  // namespace mg
