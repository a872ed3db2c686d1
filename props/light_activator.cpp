/*
 * Keeps an animator disabled from start() until the first entry of any collider; later entries
 * change nothing, as nothing here disables it again.
 */
#include "props/light_activator.h"

#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"

namespace mg {

void LightActivator::reflect(ClassBuilder<LightActivator>& c) { c.field("toActivate", &LightActivator::toActivate); }

void LightActivator::start() { setComponentEnabled(toActivate, false); }

void LightActivator::onTriggerEnter(Collider&) { setComponentEnabled(toActivate, true); }

}  // namespace mg
