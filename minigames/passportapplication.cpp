/*
 * Both decisions run along mirrored paths: each swaps the application view for its result view,
 * hides the two buttons and starts a routine that reports the outcome to the game manager on `gm`.
 * The trigger volume only opens the set-up and decides nothing. No field records a decision; it
 * shows only in which objects are switched on.
 */
#include "minigames/passportapplication.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"

namespace mg {

void passportapplication::reflect(ClassBuilder<passportapplication>& c) {
    c.field("passsystem", &passportapplication::passsystem)
        .field("curpass", &passportapplication::curpass)
        .field("passcam", &passportapplication::passcam)
        .field("accept", &passportapplication::accept)
        .field("reject", &passportapplication::reject)
        .field("gm", &passportapplication::gm)
        .field("button1", &passportapplication::button1)
        .field("button2", &passportapplication::button2)
        .field("passaccept", &passportapplication::passaccept)
        .field("passreject", &passportapplication::passreject)
        .op("pass", &passportapplication::pass)
        .op("failed", &passportapplication::failed);
}

void passportapplication::onCreated() {
    passcam->setActive(true);
    hudOn(gm).onhideControl();
}

// The collider is not looked at, so whatever enters the volume opens the set-up.
void passportapplication::onTriggerEnter(Collider&) { passsystem->setActive(true); }

void passportapplication::pass() {
    curpass->setActive(false);
    accept->setActive(true);
    button1->setActive(false);
    button2->setActive(false);
    passaccept->setActive(true);
    startRoutine(parroved());
}

void passportapplication::failed() {
    button1->setActive(false);
    button2->setActive(false);
    passreject->setActive(true);
    curpass->setActive(false);
    reject->setActive(true);
    startRoutine(unaprroved());
}

// The wait keeps the accepted view readable before the level ends; success is reported before the
// set-up disappears.
Routine passportapplication::parroved() {
    co_await waitSeconds(1);
    gameManagerOn(gm).onSuccess();
    passsystem->setActive(false);
}

Routine passportapplication::unaprroved() {
    co_await waitSeconds(1);
    gameManagerOn(gm).onFail();
    passsystem->setActive(false);
}

}  // namespace mg
