/*
 * Two timed routines share one button. start() launches the endless cycle, and each press launches
 * the effect beside it. A press only clears the button's usable flag and leaves the cycle's clock
 * alone, so pressing 2 seconds into the usable window brings the button back 16 seconds later.
 */
#include "props/gogles.h"

#include "platform/core/object_switches.h"
#include "platform/render/camera_image_effect.h"
#include "platform/ui/button.h"

namespace mg {

void gogles::reflect(ClassBuilder<gogles>& c) {
    c.field("goglebtn", &gogles::goglebtn)
        .field("myparticle", &gogles::myparticle)
        .field("canv", &gogles::canv)
        .op("gogle", &gogles::gogle)
        .op("dunkmod", &gogles::dunkmod)
        .op("buttonCycle", &gogles::buttonCycle);
}

void gogles::start() {
    setObjectActive(canv, true);
    startRoutine(buttonCycle());
}

Routine gogles::buttonCycle() {
    while (true) {
        // Looked up again after each wait, because the button may go while the routine is
        // suspended.
        if (Button* b = goglebtn.get()) b->setInteractable(true);
        co_await waitSeconds(3);
        if (Button* b = goglebtn.get()) b->setInteractable(false);
        co_await waitSeconds(15);
    }
}

void gogles::gogle() {
    startRoutine(dunkmod());
    if (Button* b = goglebtn.get()) b->setInteractable(false);
}

Routine gogles::dunkmod() {
    setDrunkView(world(), true);
    setObjectActive(myparticle, true);
    co_await waitSeconds(3);
    setObjectActive(myparticle, false);
    setDrunkView(world(), false);
}

}  // namespace mg
