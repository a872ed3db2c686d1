/*
 * A tug-of-war on a fill meter: `update` drains it each frame and `btn1` raises it. An empty meter
 * starts the losing routine and a full enough one the winning routine. Both ask the same
 * `outcome_` before starting, which ties the two endings together.
 */
#include "minigames/tapcontrols.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mg {

// Leaving drain and frame time aside, four taps from 0.5 reach 0.86 and the fifth reaches 0.95,
// above the win line.
const MeterTuning tapcontrols::kTuning{
    .start = 0.5f, .drainPerFrame = 0.001f, .gainPerTap = 0.09f, .winLine = 0.9, .comparison = WinComparison::Above};

void tapcontrols::reflect(ClassBuilder<tapcontrols>& c) {
    c.field("Mask", &tapcontrols::Mask)
        .field("myplayer", &tapcontrols::myplayer)
        .field("gm", &tapcontrols::gm)
        .field("gmf", &tapcontrols::gmf)
        .field("bar", &tapcontrols::bar)
        .field("babydoc", &tapcontrols::babydoc)
        .field("babydoc2", &tapcontrols::babydoc2)
        .field("birthcamera", &tapcontrols::birthcamera)
        .op("btn1", &tapcontrols::btn1)
        .op("lvlup", &tapcontrols::lvlup)
        .op("lvlup2", &tapcontrols::lvlup2);
}

void tapcontrols::onCreated() {
    if (meterImagePresent(Mask, *this, missingMask_)) meter().reset();
    setObjectActive(birthcamera, true);
}

void tapcontrols::update() {
    // Without the meter image there is nothing to drain or judge, so neither ending can start from
    // here.
    if (!meterImagePresent(Mask, *this, missingMask_)) return;
    const FillMeter m = meter();
    m.drain(world().time().deltaTime);
    if (outcome_.firstTime(m.empty())) startRoutine(lvlup());
    if (m.won()) {
        debugLog("asdasd");
        // The swap stands outside the `outcome_` test and repeats each frame while the meter is
        // won; only the routine start is gated.
        setObjectActive(babydoc, false);
        setObjectActive(babydoc2, true);
        if (outcome_.firstTime(true)) startRoutine(lvlup2());
    }
}

void tapcontrols::btn1() { meter().tap(world().time().deltaTime); }

Routine tapcontrols::lvlup() {
    co_await waitSeconds(1);
    setObjectActive(birthcamera, false);
    debugLog("asdasdasd");
    gameManagerOn(gm, "gm").onFail();
}

// Hides the bar and leaves the birth camera on, whereas the losing routine switches that camera
// off.
Routine tapcontrols::lvlup2() {
    co_await waitSeconds(1);
    setObjectActive(bar, false);
    debugLog("asdasdasd");
    gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
