#include "props/controloff.h"

#include "mission/level_links.h"
#include "props/prop_support.h"

namespace mg {

void controloff::reflect(ClassBuilder<controloff>&) {}

void controloff::start() { hideTouchControls(world()); }

void controloff::update() { hideTouchControls(world()); }

}  // namespace mg
