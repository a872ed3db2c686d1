/*
 * Looks up its rigidbody once at creation, then pushes it from each fixedUpdate, doing nothing
 * without a body.
 */
#include "vehicles/balon.h"

#include "platform/physics/rigidbody.h"

namespace mg {

void balon::reflect(ClassBuilder<balon>& c) { c.field("thrust", &balon::thrust).field("rb", &balon::rb); }

void balon::onCreated() { rb = getComponent<Rigidbody>(); }

void balon::fixedUpdate() {
    if (Rigidbody* body = rb.get()) body->addForce(gameObject().up() * thrust);
}

}  // namespace mg
