/*
 * Switches off the linked dialogue panel when the skip operation runs; if the reference yields no
 * object, the click does nothing.
 */
#include "frontend/skipbutton.h"

#include "mission/progress.h"
#include "platform/core/app_quit.h"
#include "platform/core/world.h"

namespace mg {

void skipbutton::reflect(ClassBuilder<skipbutton>& c) {
    c.field("dialogskip", &skipbutton::dialogskip).op("btnskip", &skipbutton::btnskip);
}

void skipbutton::btnskip() {
    if (GameObject* panel = dialogskip.get()) panel->setActive(false);
}

}  // namespace mg
