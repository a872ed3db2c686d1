/*
 * Entering with the kit active offers the action button; pressing it completes the objective and
 * swaps the scene objects to their treated state. There is no exit handler, so the button stays up
 * until it is pressed.
 */
#include "props/firstaidgive.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/ui/button.h"
#include "props/prop_support.h"

namespace mg {

void firstaidgive::reflect(ClassBuilder<firstaidgive>& c) {
    c.field("firdaidinhand", &firstaidgive::firdaidinhand)
        .field("firstaidaction", &firstaidgive::firstaidaction)
        .field("patient1", &firstaidgive::patient1)
        .field("patient2", &firstaidgive::patient2)
        .field("bloodparticle", &firstaidgive::bloodparticle)
        .field("firstaidbtninpanel", &firstaidgive::firstaidbtninpanel)
        .op("firstaidactionbtnfun", &firstaidgive::firstaidactionbtnfun);
}

void firstaidgive::onTriggerEnter(Collider& other) {
    if (!props::taggedPlayer(other)) return;
    const GameObject* kit = firdaidinhand.get();
    // The kit must be active together with its parents; a missing kit, or one under a switched-off
    // parent, counts as not in hand.
    if (kit && kit->activeInHierarchy()) setObjectActive(firstaidaction, true);
}

void firstaidgive::firstaidactionbtnfun() {
    completeObjective(world(), "8");
    setObjectActive(firdaidinhand, false);
    // The panel button is only made unusable, not hidden, unlike the objects switched off around
    // it.
    if (Button* b = firstaidbtninpanel.get()) b->setInteractable(false);
    setObjectActive(patient2, true);
    setObjectActive(bloodparticle, false);
    setObjectActive(firstaidaction, false);
    setObjectActive(patient1, false);
}

}  // namespace mg
