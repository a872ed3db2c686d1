#pragma once
// gymcontrols2: the gym meter of GymMeterControls with its own tunings: the slowest drain, so the meter stays nearly where the taps put it; wins above 0.95.
#include "minigames/gym_meter_controls.h"

namespace mg {

class gymcontrols2 : public GymMeterControls {
public:
    static void reflect(ClassBuilder<gymcontrols2>& c);
    static const GymMeterTuning kTuning;

protected:
    const GymMeterTuning& tuning() const override { return kTuning; }
};

}  // namespace mg
