/*
 * Hides the touch controls once, at start; a later show is not undone here.
 */
#include "props/forbtnslidercheck.h"

#include "mission/level_links.h"
#include "props/prop_support.h"

namespace mg {

void forbtnslidercheck::reflect(ClassBuilder<forbtnslidercheck>&) {}

void forbtnslidercheck::start() { hideTouchControls(world()); }

}  // namespace mg
