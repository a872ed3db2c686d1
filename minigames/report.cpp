/*
 * Creation starts `reps`, which waits, restores the controls and then hides `babyrep`; the routine
 * is also registered as an operation.
 */
#include "minigames/report.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"

namespace mg {

void report::reflect(ClassBuilder<report>& c) {
    c.field("babyrep", &report::babyrep).field("gm", &report::gm).op("reps", &report::reps);
}

void report::onCreated() { startRoutine(reps()); }

Routine report::reps() {
    co_await waitSeconds(kShownFor);
    showControlsOn(gm);
    setObjectActive(babyrep, false);
}

}  // namespace mg
