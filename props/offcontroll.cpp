/*
 * All the work is in start(); there are no fields or operations to register.
 */
#include "props/offcontroll.h"

#include "mission/level_links.h"
#include "props/prop_support.h"

namespace mg {

void offcontroll::reflect(ClassBuilder<offcontroll>&) {}

void offcontroll::start() { hideTouchControls(world()); }

}  // namespace mg
