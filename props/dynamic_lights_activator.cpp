/*
 * Switches the listed objects on once, at start; an empty list does nothing, and later additions
 * are not switched on here.
 */
#include "props/dynamic_lights_activator.h"

#include "platform/core/object_switches.h"

namespace mg {

void DynamicLightsActivator::reflect(ClassBuilder<DynamicLightsActivator>& c) { c.field("lights", &DynamicLightsActivator::lights); }

void DynamicLightsActivator::start() {
    for (const ObjectRef& light : lights) setObjectActive(light, true);
}

}  // namespace mg
