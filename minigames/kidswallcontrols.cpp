/*
 * Opens a design chooser when the player enters the trigger volume and shuts it again once a
 * design is picked. The three design methods all go through choose, which switches the wall and
 * starts exitcavas; that routine reverses what onTriggerEnter did and hides system as well.
 */
#include "minigames/kidswallcontrols.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"

namespace mg {

void kidswallcontrols::reflect(ClassBuilder<kidswallcontrols>& c) {
    c.field("bt1", &kidswallcontrols::bt1)
        .field("bt2", &kidswallcontrols::bt2)
        .field("bt3", &kidswallcontrols::bt3)
        .field("curdecor", &kidswallcontrols::curdecor)
        .field("gm", &kidswallcontrols::gm)
        .field("system", &kidswallcontrols::system)
        .field("designcam", &kidswallcontrols::designcam)
        .op("design1", &kidswallcontrols::design1)
        .op("design2", &kidswallcontrols::design2)
        .op("design3", &kidswallcontrols::design3)
        .op("exitcavas", &kidswallcontrols::exitcavas);
}

void kidswallcontrols::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    hideHudOn(gm);
    setObjectActive(curdecor, true);
    setObjectActive(designcam, true);
}

void kidswallcontrols::choose(const ObjectRef& design) {
    // Compares addresses, not what the references point to, so design must be the field bt1, bt2
    // or bt3 itself. A copy would match none of them and switch all three off.
    for (const ObjectRef* d : {&bt1, &bt2, &bt3}) setObjectActive(*d, d == &design);
    startRoutine(exitcavas());
}

void kidswallcontrols::design1() { choose(bt1); }
void kidswallcontrols::design2() { choose(bt2); }
void kidswallcontrols::design3() { choose(bt3); }

Routine kidswallcontrols::exitcavas() {
    co_await waitSeconds(kCloseAfter);
    showHudOn(gm);
    setObjectActive(curdecor, false);
    setObjectActive(system, false);
    setObjectActive(designcam, false);
}

}  // namespace mg
