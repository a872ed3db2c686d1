/*
 * Supplies the numbers and trigger names that GymMeterControls runs on.
 */
#include "minigames/gymcontrols.h"

namespace mg {

// Seven quick taps win: six reach about 0.9, the seventh 1.0.
const GymMeterTuning gymcontrols::kTuning{
    .meter = {.start = 0.3f, .drainPerFrame = 0.0007f, .gainPerTap = 0.1f, .winLine = 0.95, .comparison = WinComparison::Above},
    .winTrigger = "idle",
    .stepTrigger = "ex1",
};

void gymcontrols::reflect(ClassBuilder<gymcontrols>& c) { reflectShared(c); }

}  // namespace mg
