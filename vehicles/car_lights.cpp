/*
 * Switches a light object and its animation together, off at creation and on at a trigger entry.
 */
#include "vehicles/car_lights.h"

#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"

namespace mg {

void CarLights::reflect(ClassBuilder<CarLights>& c) {
    c.field("lightToActivate", &CarLights::lightToActivate).field("anim", &CarLights::anim);
}

void CarLights::onCreated() {
    GameObject* lights = lightToActivate.get();
    if (!lights) return;
    lights->setActive(false);
    // Replaces whatever `anim` held; with no light object the early return leaves it as it was.
    anim = lights->getComponent<Animation>();
}

void CarLights::onTriggerEnter(Collider&) {
    setObjectActive(lightToActivate, true);
    if (Animation* a = anim.get()) a->play();
}

}  // namespace mg
