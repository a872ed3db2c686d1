#pragma once
// tapcontrols: tap as fast as you can. A meter drains every frame and each tap refills it; passing 90 % swaps
// babydoc for babydoc2 at once and wins a second later; running empty loses a second later (and turns the
// episode's camera off). The first outcome started is the only one and cannot be called off; the meter drains on.
#include "minigames/fill_meter.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

class LevelManager;

class tapcontrols : public Component {
public:
    static void reflect(ClassBuilder<tapcontrols>& c);
    static const MeterTuning kTuning;

    // One tap.
    void btn1();

    Routine lvlup();   // the failure
    Routine lvlup2();  // the success

    void onCreated() override;
    void update() override;

    Ref<Image> Mask;
    ObjectRef myplayer;  // not read
    ObjectRef gm;        // carries the level's GameManager
    ObjectRef gmf;       // not read
    ObjectRef bar;
    ObjectRef babydoc;
    ObjectRef babydoc2;
    ObjectRef birthcamera;

private:
    OnceLatch missingMask_;
    FillMeter meter() const { return FillMeter(Mask, kTuning); }

    Ref<LevelManager> LM;  // not read
    // The level has one outcome: once the failure or the success has started, the other never starts.
    OnceLatch outcome_;
};

}  // namespace mg
