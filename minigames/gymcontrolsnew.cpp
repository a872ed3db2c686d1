/*
 * Raises a meter by button presses and drains it in update(), where passing the win line starts
 * lvlup2() once. btn() taps the meter and swaps btncur for btnnext, and btnfail() swaps them back
 * after its wait. btndanger() goes to the GameManager directly and leaves the meter as it is.
 */
#include "minigames/gymcontrolsnew.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mg {

const MeterTuning gymcontrolsnew::kTuning{
    .start = 0.01f, .drainPerFrame = 0.00001f, .gainPerTap = 0.15f, .winLine = 0.95, .comparison = WinComparison::Above};

void gymcontrolsnew::reflect(ClassBuilder<gymcontrolsnew>& c) {
    c.field("dummy", &gymcontrolsnew::dummy)
        .field("birthcamera", &gymcontrolsnew::birthcamera)
        .field("btncur", &gymcontrolsnew::btncur)
        .field("btnnext", &gymcontrolsnew::btnnext)
        .field("gm", &gymcontrolsnew::gm)
        .field("gm2", &gymcontrolsnew::gm2)
        .field("gym", &gymcontrolsnew::gym)
        .field("Mask", &gymcontrolsnew::Mask)
        .op("btn", &gymcontrolsnew::btn)
        .op("btndanger", &gymcontrolsnew::btndanger)
        .op("lvlup2", &gymcontrolsnew::lvlup2)
        .op("btnfail", &gymcontrolsnew::btnfail);
}

void gymcontrolsnew::onCreated() {
    if (meterImagePresent(Mask, *this, missingMask_)) meter().reset();
    setObjectActive(birthcamera, true);
}

void gymcontrolsnew::onTriggerEnter(Collider&) {
    setObjectActive(gym, true);
    hideHudOn(gm2);
}

void gymcontrolsnew::update() {
    if (!meterImagePresent(Mask, *this, missingMask_)) return;
    const FillMeter m = meter();
    // At 60 frames a second this takes about 0.00018 a frame, so the starting 0.01 is gone in
    // under a second. The clamp then holds the fill at 0, and no loss follows from it.
    m.drain(world().time().deltaTime);
    if (m.won()) {
        debugLog("asdasd");
        if (success_.firstTime(true)) startRoutine(lvlup2());
    }
}

void gymcontrolsnew::btn() {
    setTriggerOn(dummy, "ex2");
    meter().tap(world().time().deltaTime);
    setObjectActive(btncur, false);
    setObjectActive(btnnext, true);
    startRoutine(btnfail());
}

void gymcontrolsnew::btndanger() {
    setObjectActive(btncur, true);
    startRoutine(btnfail());
    gameManagerOn(gm, "gm").onFail();
}

Routine gymcontrolsnew::lvlup2() {
    co_await waitSeconds(1);
    setObjectActive(gym, false);
    debugLog("asdasdasd");
    gameManagerOn(gm, "gm").onSuccess();
}

Routine gymcontrolsnew::btnfail() {
    // Outlasts the press that started it, then undoes the swap made by btn(); without this step
    // btncur would stay hidden after the first press.
    co_await waitSeconds(2);
    setObjectActive(btnnext, false);
    setObjectActive(btncur, true);
}

}  // namespace mg
