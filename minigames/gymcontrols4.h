#pragma once
// gymcontrols4: the gym meter of GymMeterControls with its own tunings: wins only above 0.97.
#include "minigames/gym_meter_controls.h"

namespace mg {

class gymcontrols4 : public GymMeterControls {
public:
    static void reflect(ClassBuilder<gymcontrols4>& c);
    static const GymMeterTuning kTuning;

protected:
    const GymMeterTuning& tuning() const override { return kTuning; }
};

}  // namespace mg
