/*
 * Supplies the numbers and trigger names that GymMeterControls runs on.
 */
#include "minigames/gymcontrols4.h"

namespace mg {

// Six quick taps win: five reach about 0.9, the sixth is clamped to 1.
const GymMeterTuning gymcontrols4::kTuning{
    .meter = {.start = 0.3f, .drainPerFrame = 0.0004f, .gainPerTap = 0.12f, .winLine = 0.97, .comparison = WinComparison::Above},
    .winTrigger = "idle2",
    .stepTrigger = "ex4",
};

void gymcontrols4::reflect(ClassBuilder<gymcontrols4>& c) { reflectShared(c); }

}  // namespace mg
