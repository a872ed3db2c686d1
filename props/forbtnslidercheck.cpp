#include "props/forbtnslidercheck.h"

#include "props/prop_support.h"

namespace mg {

void forbtnslidercheck::reflect(ClassBuilder<forbtnslidercheck>&) {}

void forbtnslidercheck::start() { props::hideTouchControls(world()); }

}  // namespace mg
