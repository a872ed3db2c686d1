/*
 * Sets the scene of one scanning level over the DecidingScanner base: setUp shows the waiting
 * person, reject passes a failed verdict to the base, and clear swaps the scanning props for the
 * next stage.
 */
#include "minigames/humanscan.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/anim/animator.h"

namespace mg {

void humanscan::reflect(ClassBuilder<humanscan>& c) {
    reflectDecidingScannerFields(c);
    c.field("aidummy", &humanscan::aidummy).field("aidummy2", &humanscan::aidummy2).field("action", &humanscan::action);
}

void humanscan::setUp() {
    dummy->setActive(false);
    aidummy->setActive(true);
    nav->setActive(false);
}

void humanscan::reject() { rejectWith(false); }

void humanscan::clear() {
    animatorOn(dummy).setTrigger("scan");
    scansystem->setActive(false);
    scanobj->setActive(false);
    aidummy->setActive(false);
    aidummy2->setActive(true);
    scancam->setActive(false);
    // Undoes setUp, which had switched nav off.
    nav->setActive(true);
    hudOn(gm).onshowcontrol();
}

}  // namespace mg
