#pragma once
// joging: the morning jog. A tap meter drains every frame; each tap refills it a little and moves the player and
// the three friends, alternating the "yoga" and "yoga1" animations. Empty loses, 0.95 or more wins, each reported
// at once in the first frame it holds, with its sound; the first outcome is the level's only one.
#include "minigames/fill_meter.h"
#include "mission/audio_manager.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

class joging : public Component {
public:
    static void reflect(ClassBuilder<joging>& c);
    static const MeterTuning kTuning;

    // One tap.
    void btn();

    void onCreated() override;
    void update() override;

    Ref<mg::AudioManager> AM;
    ObjectRef myPlayer;
    ObjectRef y1;
    ObjectRef y2;
    ObjectRef y3;
    ObjectRef GM;  // carries the level's GameManager
    Ref<Image> Mask;

private:
    OnceLatch missingMask_;
    FillMeter meter() const { return FillMeter(Mask, kTuning); }

    bool a = true;   // the next tap plays "yoga"
    bool d = false;  // the lose sound has been played
    bool e = false;  // the win sound has been played
};

}  // namespace mg
