/*
 * Runs a tap meter and a countdown side by side in update(). The tap exercises all go through
 * tapExercise(), which raises the meter and plays an animation, and a full meter only changes the
 * model and btn1. gym5() starts the countdown; from there countdownEnded() reports success, or
 * gym5fail() stops the clock and reports failure.
 */
#include "minigames/gyn.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#include <fmt/format.h>

#include <algorithm>

namespace mg {

// A tap gives about 0.01, while the drain takes about 0.013 a second at 60 frames a second, so
// more than one tap a second is needed to gain ground.
const MeterTuning gyn::kTuning{
    .start = 0.3f, .drainPerFrame = 0.00005f, .gainPerTap = 0.01f, .winLine = 0.95, .comparison = WinComparison::AtLeast};

void gyn::reflect(ClassBuilder<gyn>& c) {
    c.field("LM", &gyn::LM)
        .field("timeRemaining", &gyn::timeRemaining)
        .field("timeText", &gyn::timeText)
        .field("GM", &gyn::GM)
        .field("Mask", &gyn::Mask)
        .field("myplayer", &gyn::myplayer)
        .field("btn", &gyn::btn)
        .field("btn1", &gyn::btn1)
        .field("AM", &gyn::AM)
        .field("weighlong", &gyn::weighlong)
        .field("c", &gyn::c)
        .field("timerIsRunning", &gyn::timerIsRunning)
        .op("gym1", &gyn::gym1)
        .op("gym2", &gyn::gym2)
        .op("gym3", &gyn::gym3)
        .op("gym4", &gyn::gym4)
        .op("gym5", &gyn::gym5)
        .op("gym5fail", &gyn::gym5fail)
        .op("fadee", &gyn::fadee);
}

void gyn::onCreated() {
    if (HUD_PopupManager* hud = currentHud(world())) hud->onhideControl();
    if (meterImagePresent(Mask, *this, missingMask_)) meter().reset();
}

void gyn::tapExercise(const char* trigger) {
    meter().tap(world().time().deltaTime);
    setTriggerOn(myplayer, trigger);
}

void gyn::gym1() { tapExercise("gym1"); }
void gyn::gym2() { tapExercise("gym2"); }
void gyn::gym4() { tapExercise("gym4"); }

void gyn::gym3() {
    // The flag is copied and cleared at once, so later presses find it false and start no second
    // fade.
    const bool firstFade = c;
    c = false;
    setObjectActive(weighlong, true);
    tapExercise("gym3");
    if (firstFade) startRoutine(fadee());
}

void gyn::gym5() {
    a = true;
    setTriggerOn(myplayer, "gym5");
    timerIsRunning = true;
}

void gyn::gym5fail() {
    // countdownEnded() leaves timeRemaining at 0, so giving up after the win does nothing.
    if (!(timeRemaining > 0)) return;
    playSound(AM, &mg::AudioManager::Lose);
    timerIsRunning = false;
    setObjectActive(timeText, false);
    GM->onFail();
}

// Through the fader of the HUD next to the level's GameManager.
Routine gyn::fadee() {
    const GameManager& gm = *LM->gameManager;
    const HUD_PopupManager* hud = gm.getComponent<HUD_PopupManager>();
    // Checked before cover(), so a missing HUD throws while the screen is still uncovered.
    if (!hud) throw MissingReference("HUD_PopupManager next to " + gm.describe());
    Ref<ScreenFader> fader = hud->fader;
    fader->cover(1);
    co_await waitSeconds(1);
    fader->reveal(1);
}

void gyn::update() {
    if (a) {
        // The last frame of the countdown may have gone a hair below 0; it reads 0.00, never -0.00.
        if (Text* t = timeText.get()) t->setText(fmt::format("{:.2f}", std::max(timeRemaining, 0.0f)));
    }
    if (meterImagePresent(Mask, *this, missingMask_)) {
        const FillMeter m = meter();
        m.drain(world().time().deltaTime);
        // This holds in every frame at or over the line, so the trigger and the hiding of btn1 are
        // repeated until the drain brings the fill below it.
        if (m.won()) {
            setTriggerOn(myplayer, "Idle");
            setObjectActive(btn1, false);
        }
    }
    if (timerIsRunning) {
        // The end is noticed one frame after the time runs out: with 0.01 left, a frame of 0.016
        // gives -0.006, and the next update() takes the other branch.
        if (timeRemaining > 0)
            timeRemaining -= world().time().deltaTime;
        else
            countdownEnded();
    }
}

void gyn::countdownEnded() {
    setTriggerOn(myplayer, "Idle");
    debugLog("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    if (LevelManager* lm = currentLevelManager(world())) setObjectActive(lm->EventCamera, true);
    // A further gym5() would end again at once, as no time is left; d keeps the win sound to a
    // single play.
    if (!d) {
        playSound(AM, &mg::AudioManager::Win);
        d = true;
    }
    GM->onSuccess();
}

}  // namespace mg
