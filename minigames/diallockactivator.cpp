/*
 * Shows the linked panel when a collider on an object tagged "Player" enters the trigger; other
 * colliders are ignored.
 */
#include "minigames/diallockactivator.h"

#include "platform/physics/collider.h"

namespace mg {

void diallockactivator::reflect(ClassBuilder<diallockactivator>& c) { c.field("dialpad", &diallockactivator::dialpad); }

void diallockactivator::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) dialpad->setActive(true);
}

}  // namespace mg
