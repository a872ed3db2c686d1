/*
 * Supplies the numbers and trigger names that GymMeterControls runs on.
 */
#include "minigames/gymcontrols2.h"

namespace mg {

// At 60 frames a second, 0.3 lasts about 28 seconds without taps.
const GymMeterTuning gymcontrols2::kTuning{
    .meter = {.start = 0.3f, .drainPerFrame = 0.00001f, .gainPerTap = 0.1f, .winLine = 0.95, .comparison = WinComparison::Above},
    .winTrigger = "",
    .stepTrigger = "ex2",
};

void gymcontrols2::reflect(ClassBuilder<gymcontrols2>& c) { reflectShared(c); }

}  // namespace mg
