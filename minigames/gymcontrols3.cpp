/*
 * Supplies the numbers and trigger names that GymMeterControls runs on.
 */
#include "minigames/gymcontrols3.h"

namespace mg {

// Four quick taps win: three reach about 0.9, the fourth is clamped to 1.
const GymMeterTuning gymcontrols3::kTuning{
    .meter = {.start = 0.3f, .drainPerFrame = 0.0001f, .gainPerTap = 0.2f, .winLine = 0.95, .comparison = WinComparison::Above},
    .winTrigger = "",
    .stepTrigger = "ex3",
};

void gymcontrols3::reflect(ClassBuilder<gymcontrols3>& c) { reflectShared(c); }

}  // namespace mg
