/*
 * Maps the two decisions to outcomes: rejection uses the shared `rejectWith`, while clearing does
 * its own switching and reports a failure.
 */
#include "minigames/scancontrols2.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/anim/animator.h"

namespace mg {

void scancontrols2::reflect(ClassBuilder<scancontrols2>& c) { reflectDecidingScannerFields(c); }

void scancontrols2::setUp() { nav->setActive(false); }

void scancontrols2::reject() { rejectWith(true); }

// Here the controls return last, after the outcome; `rejectWith` brings them back first.
void scancontrols2::clear() {
    animatorOn(dummy).setTrigger("scan");
    scansystem->setActive(false);
    scanobj->setActive(false);
    scancam->setActive(false);
    nav->setActive(true);
    gameManagerOn(gm).onFail();
    hudOn(gm).onshowcontrol();
}

}  // namespace mg
