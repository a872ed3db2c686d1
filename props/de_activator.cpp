/*
 * Switches the object off for any collider, without a tag check; nothing here switches it on
 * again.
 */
#include "props/de_activator.h"

#include "platform/core/object_switches.h"

namespace mg {

void DeActivator::reflect(ClassBuilder<DeActivator>& c) { c.field("obj", &DeActivator::obj); }

void DeActivator::onTriggerEnter(Collider&) { setObjectActive(obj, false); }

}  // namespace mg
