/*
 * The zone shows and hides the police button. Pressing it swaps the music for the siren and starts
 * a routine that plays the ending in three timed steps and then reports success.
 */
#include "props/followeroff.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"
#include "props/prop_support.h"

namespace mg {

void followeroff::reflect(ClassBuilder<followeroff>& c) {
    c.field("policebtn", &followeroff::policebtn)
        .field("policesoundobj", &followeroff::policesoundobj)
        .field("gameplaymusic", &followeroff::gameplaymusic)
        .field("pedosit", &followeroff::pedosit)
        .field("pedorun", &followeroff::pedorun)
        .field("myplayer", &followeroff::myplayer)
        .field("moral", &followeroff::moral)
        .op("policesound", &followeroff::policesound)
        .op("pedorunn", &followeroff::pedorunn);
}

void followeroff::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(policebtn, true);
}

void followeroff::onTriggerExit(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(policebtn, false);
}

void followeroff::policesound() {
    setObjectActive(gameplaymusic, false);
    setObjectActive(policesoundobj, true);
    startRoutine(pedorunn());
    // The player is still in the zone, so the button is hidden here without waiting for an exit.
    setObjectActive(policebtn, false);
}

Routine followeroff::pedorunn() {
    co_await waitSeconds(3);
    // Two objects stand for the follower: 3 seconds after the call the sitting one gives way to
    // the running one.
    setObjectActive(pedosit, false);
    setObjectActive(pedorun, true);
    // The win is still 6 seconds away, so the level timer is turned off first.
    runningLevelManager(world()).UseTimer = false;
    co_await waitSeconds(3);
    // Without an animator only the dance is skipped; the waits and the win still follow.
    if (Animator* a = myplayer.get()) a->play("SkiDanceLoop");
    co_await waitSeconds(3);
    setObjectActive(moral, true);
    runningGameManager(world()).onSuccess();
}

}  // namespace mg
