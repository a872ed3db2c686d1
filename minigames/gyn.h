#pragma once
// gyn: the personal trainer's workout. Four tap exercises fill a meter and play their animations (the meter gives
// no outcome); the third one brings the weights, with a screen fade the first time. The fifth is a hold: gym5
// starts a countdown, holding until it ends wins, gym5fail before that loses.
#include "minigames/fill_meter.h"
#include "mission/audio_manager.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

class GameManager;
class LevelManager;

class gyn : public Component {
public:
    static void reflect(ClassBuilder<gyn>& c);
    static const MeterTuning kTuning;

    void gym1();
    void gym2();
    void gym3();
    void gym4();
    // Begins the hold exercise: the countdown runs and its text is refreshed every frame.
    void gym5();
    // Gives the hold up: the level fails, unless the countdown has already ended.
    void gym5fail();

    Routine fadee();

    void onCreated() override;
    void update() override;

    Ref<LevelManager> LM;  // its gameManager's object carries the HUD_PopupManager whose fader is used
    float timeRemaining = 10;
    Ref<Text> timeText;
    Ref<GameManager> GM;
    Ref<Image> Mask;
    ObjectRef myplayer;
    ObjectRef btn;  // not read
    ObjectRef btn1;
    Ref<mg::AudioManager> AM;
    ObjectRef weighlong;
    bool c = true;  // the fade of the third exercise has not run yet
    bool timerIsRunning = false;

private:
    OnceLatch missingMask_;
    FillMeter meter() const { return FillMeter(Mask, kTuning); }
    void tapExercise(const char* trigger);
    void countdownEnded();

    [[maybe_unused]] float startTime = 0;  // not read
    bool a = false;       // the hold has begun: the countdown text is refreshed
    bool d = false;       // the win sound has been played
};

}  // namespace mg
