/*
 * Spins an interface rectangle by adding to its current angle each frame, scaled by frame time so
 * the rate does not depend on the frame rate.
 */
#include "props/revolveingg.h"

#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace mg {

void revolveingg::reflect(ClassBuilder<revolveingg>& c) {
    c.field("rectComponent", &revolveingg::rectComponent).field("rotateSpeed", &revolveingg::rotateSpeed);
}

void revolveingg::start() { rectComponent = getComponent<UiRect>(); }

void revolveingg::update() {
    if (missing_.missing(*this, rectComponent.alive(), "its interface rectangle")) return;
    UiRect& rect = *rectComponent;
    // At the default 200, a 0.02 second frame adds 4 degrees.
    rect.setRotation(rect.rotation() + rotateSpeed * world().deltaTime());
}

}  // namespace mg
