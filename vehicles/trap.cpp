/*
 * Starts one routine on creation that waits, then shows `mtrap` and plays its sound without a
 * pause between, so both come together.
 */
#include "vehicles/trap.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "vehicles/action_links.h"

namespace mg {

void trap::reflect(ClassBuilder<trap>& c) {
    c.field("mtrap", &trap::mtrap).field("audioclip", &trap::audioclip).op("trapactive", &trap::trapactive);
}

void trap::onCreated() { startRoutine(trapactive()); }

Routine trap::trapactive() {
    co_await waitSeconds(4);
    setObjectActive(mtrap, true);
    action::playSource(audioclip);
}

}  // namespace mg
