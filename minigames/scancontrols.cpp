/*
 * Fills in the steps of the shared scanner: the base detects a full meter and calls `completed`,
 * which starts the delayed win.
 */
#include "minigames/scancontrols.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"

namespace mg {

void scancontrols::reflect(ClassBuilder<scancontrols>& c) {
    reflectScannerFields(c);
    c.field("dumpl", &scancontrols::dumpl).field("dumcar", &scancontrols::dumcar).field("plcar", &scancontrols::plcar);
}

void scancontrols::setUp() { nav->setActive(false); }

void scancontrols::entrySteps() {
    dumcar->setActive(true);
    plcar->setActive(false);
    dumpl->setActive(false);
}

void scancontrols::completed() {
    // The base calls this every frame while the meter is full; without the flag each frame would
    // start another routine and report another success.
    if (!completionStarted_) {
        completionStarted_ = true;
        startRoutine(scancomp());
    }
    btnscan->setActive(false);
}

Routine scancontrols::scancomp() {
    co_await waitSeconds(1);
    btnscan->setActive(false);
    co_await waitSeconds(2);
    gameManagerOn(gm).onSuccess();
}

}  // namespace mg
