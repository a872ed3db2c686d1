/*
 * Drives the meter each frame and turns it into one level outcome. update() drains the fill, then
 * tests empty before won; whichever holds first claims the shared outcome_ latch and starts
 * lvlup() or lvlup2(). Taps arrive through btn1(), while btex() and btpreex() move the model and
 * the step buttons along and leave the meter alone.
 */
#include "minigames/gym_meter_controls.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mg {

void GymMeterControls::onCreated() {
    if (meterImagePresent(Mask, *this, missingMask_)) meter().reset();
    setObjectActive(birthcamera, true);
}

// Any collider counts: the tag is not tested.
void GymMeterControls::onTriggerEnter(Collider&) {
    hideHudOn(gm2);
    setObjectActive(bar, true);
}

void GymMeterControls::update() {
    if (!meterImagePresent(Mask, *this, missingMask_)) return;
    const FillMeter m = meter();
    m.drain(world().time().deltaTime);
    if (outcome_.firstTime(m.empty())) startRoutine(lvlup());
    if (m.won()) {
        debugLog("asdasd");
        if (!tuning().winTrigger.empty()) setTriggerOn(dummy, tuning().winTrigger);
        // The trigger above is repeated while the meter stays over the line; the latch starts the
        // routine once, and not at all after a failure has started.
        if (outcome_.firstTime(true)) startRoutine(lvlup2());
    }
}

void GymMeterControls::btn1() { meter().tap(world().time().deltaTime); }

void GymMeterControls::btex() {
    setTriggerOn(dummy, tuning().stepTrigger);
    setObjectActive(curbt, false);
    startRoutine(next());
}

void GymMeterControls::btpreex() {
    setTriggerOn(dummy, tuning().stepTrigger);
    setObjectActive(btnext, false);
    startRoutine(next2());
}

void GymMeterControls::hideBarAndLog() {
    setObjectActive(bar, false);
    debugLog("asdasdasd");
}

Routine GymMeterControls::lvlup() {
    co_await waitSeconds(1);
    // The bar is hidden before the GameManager lookup, which can throw.
    hideBarAndLog();
    gameManagerOn(gm, "gm").onFail();
}

Routine GymMeterControls::lvlup2() {
    co_await waitSeconds(1);
    hideBarAndLog();
    gameManagerOn(gm, "gm").onSuccess();
}

Routine GymMeterControls::next() {
    co_await waitSeconds(0);
    setObjectActive(btnext, true);
}

Routine GymMeterControls::next2() {
    co_await waitSeconds(0);
    setObjectActive(btnext2, true);
}

}  // namespace mg
