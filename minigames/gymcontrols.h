#pragma once
// gymcontrols: the gym meter of GymMeterControls with its own tunings: the fastest drain (about 0.05 a second at 60 frames a second), wins above 0.95.
#include "minigames/gym_meter_controls.h"

namespace mg {

class gymcontrols : public GymMeterControls {
public:
    static void reflect(ClassBuilder<gymcontrols>& c);
    static const GymMeterTuning kTuning;

protected:
    const GymMeterTuning& tuning() const override { return kTuning; }
};

}  // namespace mg
