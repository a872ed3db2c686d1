/*
 * Pairs each pose button with a delayed routine: the press fires the animation trigger and locks
 * the button, and the routine changes the scene after its wait. Both poses fire the same trigger
 * on the same object. Nothing here unlocks a button again, so each pose normally runs once.
 */
#include "minigames/yogamoves.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"

namespace mg {

void yogamoves::reflect(ClassBuilder<yogamoves>& c) {
    c.field("dummy", &yogamoves::dummy)
        .field("d1", &yogamoves::d1)
        .field("d2", &yogamoves::d2)
        .field("btnnext", &yogamoves::btnnext)
        .field("yogasystem", &yogamoves::yogasystem)
        .field("realcontrols", &yogamoves::realcontrols)
        .field("gm", &yogamoves::gm)
        .field("yogacam", &yogamoves::yogacam)
        .op("btn", &yogamoves::btn)
        .op("btn1", &yogamoves::btn1)
        .op("activbtn", &yogamoves::activbtn)
        .op("activbtn2", &yogamoves::activbtn2);
}

void yogamoves::onCreated() { setObjectActive(yogacam, true); }

void yogamoves::btn() {
    setTriggerOn(dummy, "yoga1");
    // The lock is what keeps repeated presses from starting several routines; with d1 unset, each
    // press starts another.
    if (Button* b = d1.get()) b->setInteractable(false);
    startRoutine(activbtn());
}

void yogamoves::btn1() {
    setTriggerOn(dummy, "yoga1");
    if (Button* b = d2.get()) b->setInteractable(false);
    startRoutine(activbtn2());
}

Routine yogamoves::activbtn() {
    co_await waitSeconds(3);
    setObjectActive(btnnext, true);
    setObjectActive(yogacam, false);
}

Routine yogamoves::activbtn2() {
    co_await waitSeconds(4);
    setObjectActive(yogasystem, false);
    setObjectActive(realcontrols, true);
    // The win is reported last, when the real controls are already back on.
    gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
