#pragma once
// gymcontrolsnew: the treadmill. A slowly draining meter that cannot fail; one exercise button that locks itself
// for 2 seconds after each press (btnnext shows meanwhile), and a danger button that loses the level at once.
// Each press adds 0.15; with the drain over the 2-second locks, seven presses leave the meter just short of
// 0.95 and the eighth fills it past the line, which wins a second later.
#include "minigames/fill_meter.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

class Collider;

class gymcontrolsnew : public Component {
public:
    static void reflect(ClassBuilder<gymcontrolsnew>& c);
    static const MeterTuning kTuning;

    // One exercise press: the animation, a tap on the meter, the button locked for 2 seconds.
    void btn();
    // The wrong move: the level fails at once.
    void btndanger();

    Routine lvlup2();
    Routine btnfail();  // unlocks the exercise button 2 seconds later

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    ObjectRef dummy;
    ObjectRef birthcamera;
    ObjectRef btncur;
    ObjectRef btnnext;
    ObjectRef gm;   // carries the level's GameManager
    ObjectRef gm2;  // carries the level's HUD_PopupManager
    ObjectRef gym;
    Ref<Image> Mask;

private:
    OnceLatch missingMask_;
    FillMeter meter() const { return FillMeter(Mask, kTuning); }

    OnceLatch success_;
};

}  // namespace mg
