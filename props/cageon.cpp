/*
 * Decides the outcome of the cage trap from two sources: distances measured on each update and
 * trigger events on the cage's volume. Both winning paths end in reportSuccess, where succeeded_
 * lets only the first one reach the game manager. Failure goes straight to the manager and does
 * not consult that flag.
 */
#include "props/cageon.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/math/mathf.h"
#include "props/prop_support.h"

namespace mg {

void cageon::reflect(ClassBuilder<cageon>& c) {
    c.field("cubep", &cageon::cubep)
        .field("pedop", &cageon::pedop)
        .field("mplayer", &cageon::mplayer)
        .field("eventcam", &cageon::eventcam)
        .field("laugh", &cageon::laugh)
        .field("moral", &cageon::moral)
        .field("gameplaymusic", &cageon::gameplaymusic)
        .field("cage", &cageon::cage)
        .field("succeeded", &cageon::succeeded_)
        .op("cageoon", &cageon::cageoon);
}

void cageon::update() {
    // All three positions are needed below, so the update ends here when one of the objects is
    // gone.
    if (missing_.missing(*this, cubep.alive() && pedop.alive() && mplayer.alive(), "cubep, pedop or mplayer")) return;
    const Vec3 spot = cubep->position();
    // Both limits are strict: a suspect at 0.9 with the player at 3.5 wins, while a player at
    // exactly 3.0 is still too near.
    const bool suspectCaged = distance(pedop->position(), spot) < 1.0f;
    const bool playerClear = distance(mplayer->position(), spot) > 3.0f;
    if (!suspectCaged || !playerClear) return;
    setObjectActive(eventcam, true);
    setObjectActive(gameplaymusic, false);
    setObjectActive(laugh, true);
    setObjectActive(moral, true);
    reportSuccess();
}

void cageon::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) runningGameManager(world()).onFail();
}

void cageon::onTriggerStay(Collider& other) {
    if (!props::tagged(other, "ped")) return;
    setObjectActive(eventcam, true);
    reportSuccess();
}

void cageon::reportSuccess() {
    if (succeeded_) return;
    // Set before the call, so that a second report made during onSuccess would already be turned
    // away.
    succeeded_ = true;
    runningGameManager(world()).onSuccess();
}

void cageon::cageoon() { setObjectActive(cage, true); }

}  // namespace mg
