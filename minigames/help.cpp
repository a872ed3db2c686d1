/*
 * Plays a timed scene: onTriggerEnter() filters by tag, swaps the controls for the camera and
 * starts onsb(), which swaps them back.
 */
#include "minigames/help.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"

namespace mg {

void help::reflect(ClassBuilder<help>& c) {
    c.field("dummy", &help::dummy)
        .field("cutcam", &help::cutcam)
        .field("vcontrols", &help::vcontrols)
        .field("mbcontrols", &help::mbcontrols)
        .field("others", &help::others)
        .op("onsb", &help::onsb);
}

void help::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("wife")) return;
    setTriggerOn(dummy, "scare");
    setObjectActive(cutcam, true);
    for (const ObjectRef* o : {&mbcontrols, &vcontrols, &others}) setObjectActive(*o, false);
    startRoutine(onsb());
}

Routine help::onsb() {
    co_await waitSeconds(kSceneSeconds);
    setObjectActive(cutcam, false);
    // These must be the same objects that onTriggerEnter() hides; one left out here would stay
    // hidden after the scene.
    for (const ObjectRef* o : {&mbcontrols, &vcontrols, &others}) setObjectActive(*o, true);
}

}  // namespace mg
