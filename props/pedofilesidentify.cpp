/*
 * Runs a choose-one episode driven from two sides: the trigger callbacks show and hide btn as the
 * player comes and goes, and the button ops report the outcome to the running game manager. The
 * component keeps no record of progress, so everything it does shows in which objects are active.
 * The hint is separate from the choice and runs as its own timed routine.
 */
#include "props/pedofilesidentify.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "platform/core/object_switches.h"
#include "platform/ui/button.h"
#include "props/prop_support.h"

namespace mg {

void pedofilesidentify::reflect(ClassBuilder<pedofilesidentify>& c) {
    c.field("btn", &pedofilesidentify::btn)
        .field("Tip", &pedofilesidentify::Tip)
        .field("canvass", &pedofilesidentify::canvass)
        .field("moralimage", &pedofilesidentify::moralimage)
        .op("rightbtn", &pedofilesidentify::rightbtn)
        .op("wrongbtn", &pedofilesidentify::wrongbtn)
        .op("Tipp", &pedofilesidentify::Tipp)
        .op("mytipp", &pedofilesidentify::mytipp);
}

void pedofilesidentify::start() { setObjectActive(canvass, true); }

void pedofilesidentify::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(btn, true);
}

// Undoes onTriggerEnter with the same tag test, so other colliders leaving the zone do not take
// the button away.
void pedofilesidentify::onTriggerExit(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(btn, false);
}

void pedofilesidentify::rightbtn() {
    // The closing message and event camera go on before onSuccess, so both are already active when
    // the win is handled.
    setObjectActive(moralimage, true);
    setObjectActive(runningLevelManager(world()).EventCamera, true);
    runningGameManager(world()).onSuccess();
}

void pedofilesidentify::wrongbtn() { runningGameManager(world()).onFail(); }

void pedofilesidentify::Tipp() { startRoutine(mytipp()); }

Routine pedofilesidentify::mytipp() {
    setObjectActive(Tip, true);
    // The routine suspends here instead of blocking the frame, so the episode can still be
    // answered while the hint is up.
    co_await waitSeconds(10);
    setObjectActive(Tip, false);
}

}  // namespace mg
