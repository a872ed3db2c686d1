/*
 * Finds the animator on its own object once, then fires the trigger from a routine that checks the
 * reference again after the wait.
 */
#include "minigames/teacheranim.h"

#include "platform/anim/animator.h"

namespace mg {

void teacheranim::reflect(ClassBuilder<teacheranim>& c) { c.op("playanimm", &teacheranim::playanimm); }

void teacheranim::onCreated() {
    anim = getComponent<Animator>();
    startRoutine(playanimm());
}

Routine teacheranim::playanimm() {
    co_await waitSeconds(kStartAfter);
    if (Animator* a = anim.get()) a->setTrigger("a");
}

}  // namespace mg
