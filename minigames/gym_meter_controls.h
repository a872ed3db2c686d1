#pragma once
// The gym meter controllers (gymcontrols, gymcontrols2, gymcontrols3, gymcontrols4): one mechanism, four tunings.
// An effort meter drains every frame from creation on; the tap button refills it; two step buttons play the
// exercise on a model. A full meter wins the level, an empty one loses it, each one second after the frame in
// which its condition first holds. The first outcome started is the level's only one and cannot be called off: a
// meter that touched 0 fails a second later even if taps raised it meanwhile, and a won meter that drains empty
// afterwards loses nothing.
#include "minigames/fill_meter.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

#include <string_view>

namespace mg {

class Collider;
class LevelManager;

struct GymMeterTuning {
    MeterTuning meter;
    std::string_view winTrigger;   // set on the model every frame above the win line; empty: none
    std::string_view stepTrigger;  // set by both step buttons
};

class GymMeterControls : public Component {
public:
    // The fields and operations every numbered copy shows to the scene.
    template <class T>
    static void reflectShared(ClassBuilder<T>& c);

    // First step of the exercise: the step animation, the first step button hidden, the second shown next frame.
    void btex();
    // Second step: the step animation, the second step button hidden, the last one shown next frame.
    void btpreex();
    // One tap on the meter.
    void btn1();

    Routine lvlup();   // the failure, a second after the meter reached 0
    Routine lvlup2();  // the success, a second after the meter passed the win line
    Routine next();
    Routine next2();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    const MeterTuning& meterTuning() const { return tuning().meter; }

    ObjectRef gm;  // carries the level's GameManager
    ObjectRef curbt;
    Ref<Image> Mask;
    ObjectRef myplayer;  // not read
    ObjectRef gm2;       // carries the level's HUD_PopupManager
    ObjectRef gmf;       // not read
    ObjectRef bar;
    ObjectRef birthcamera;
    ObjectRef btnext;
    ObjectRef btnext2;
    ObjectRef gym;  // not read
    ObjectRef dummy;

protected:
    virtual const GymMeterTuning& tuning() const = 0;

private:
    OnceLatch missingMask_;
    FillMeter meter() const { return FillMeter(Mask, tuning().meter); }
    void hideBarAndLog();

    Ref<LevelManager> LM;  // not read
    // The level has one outcome: once the failure or the success has started, the other never starts.
    OnceLatch outcome_;
};

template <class T>
void GymMeterControls::reflectShared(ClassBuilder<T>& c) {
    c.field("gm", &GymMeterControls::gm)
        .field("curbt", &GymMeterControls::curbt)
        .field("Mask", &GymMeterControls::Mask)
        .field("myplayer", &GymMeterControls::myplayer)
        .field("gm2", &GymMeterControls::gm2)
        .field("gmf", &GymMeterControls::gmf)
        .field("bar", &GymMeterControls::bar)
        .field("birthcamera", &GymMeterControls::birthcamera)
        .field("btnext", &GymMeterControls::btnext)
        .field("btnext2", &GymMeterControls::btnext2)
        .field("gym", &GymMeterControls::gym)
        .field("dummy", &GymMeterControls::dummy)
        .op("btex", &GymMeterControls::btex)
        .op("btpreex", &GymMeterControls::btpreex)
        .op("btn1", &GymMeterControls::btn1)
        .op("lvlup", &GymMeterControls::lvlup)
        .op("lvlup2", &GymMeterControls::lvlup2)
        .op("next", &GymMeterControls::next)
        .op("next2", &GymMeterControls::next2);
}

}  // namespace mg
