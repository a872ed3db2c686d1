/*
 * Runs one timed sequence, started on creation: after a single wait it makes its three switches in
 * a fixed order.
 */
#include "vehicles/lvl3scr.h"

#include "mission/level_start_cutscene.h"
#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"

namespace mg {
namespace {

// Switches a component of type C on the held object. An empty reference or an object without that
// component is skipped, so the later steps of the sequence still run.
template <class C>
void enableOn(const ObjectRef& holder, bool enabled) {
    if (const GameObject* o = holder.get())
        if (C* c = o->getComponent<C>()) c->setEnabled(enabled);
}

}  // namespace

void Lvl3scr::reflect(ClassBuilder<Lvl3scr>& c) {
    c.field("quizgame", &Lvl3scr::quizgame)
        .field("teacher", &Lvl3scr::teacher)
        .field("cam", &Lvl3scr::cam)
        .op("startg", &Lvl3scr::startg);
}

void Lvl3scr::onCreated() { startRoutine(startg()); }

Routine Lvl3scr::startg() {
    co_await waitSeconds(kQuizDelay);
    enableOn<Animator>(teacher, false);
    setObjectActive(quizgame, true);
    enableOn<LevelStartCutscene>(cam, true);
}

}  // namespace mg
