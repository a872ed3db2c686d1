#include "props/controloff.h"

#include "props/prop_support.h"

namespace mg {

void controloff::reflect(ClassBuilder<controloff>&) {}

void controloff::start() { props::hideTouchControls(world()); }

void controloff::update() { props::hideTouchControls(world()); }

}  // namespace mg
