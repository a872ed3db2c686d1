#pragma once
// gymcontrols3: the gym meter of GymMeterControls with its own tunings: a slow drain and big taps; wins above 0.95.
#include "minigames/gym_meter_controls.h"

namespace mg {

class gymcontrols3 : public GymMeterControls {
public:
    static void reflect(ClassBuilder<gymcontrols3>& c);
    static const GymMeterTuning kTuning;

protected:
    const GymMeterTuning& tuning() const override { return kTuning; }
};

}  // namespace mg
