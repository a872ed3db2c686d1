#include "props/offcontroll.h"

#include "props/prop_support.h"

namespace mg {

void offcontroll::reflect(ClassBuilder<offcontroll>&) {}

void offcontroll::start() { props::hideTouchControls(world()); }

}  // namespace mg
