/*
 * Clears the drag of the body in `rb`, not of the collider that entered, at once and without a
 * timer; `stop` offers the same as an op.
 */
#include "vehicles/rigizero.h"

#include "platform/physics/collider.h"

namespace mg {

void rigizero::reflect(ClassBuilder<rigizero>& c) {
    c.field("rb", &rigizero::rb).field("drag", &rigizero::drag).field("a", &rigizero::a).op("stop", &rigizero::stop);
}

void rigizero::stop() { rb->drag = 0; }

void rigizero::onCreated() { a = true; }

void rigizero::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("PlayerVehicle")) stop();
}

}  // namespace mg
