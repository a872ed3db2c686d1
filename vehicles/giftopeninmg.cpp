/*
 * Runs in two steps that share `system`: an entry switches it on and hides the controls through
 * `gm`, and `giftopen`, exposed as an op, later switches it off together with `trigobj`.
 */
#include "vehicles/giftopeninmg.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "vehicles/action_links.h"

namespace mg {

void giftopeninmg::reflect(ClassBuilder<giftopeninmg>& c) {
    c.field("dummy", &giftopeninmg::dummy)
        .field("dummy2", &giftopeninmg::dummy2)
        .field("dummy3", &giftopeninmg::dummy3)
        .field("system", &giftopeninmg::system)
        .field("trigobj", &giftopeninmg::trigobj)
        .field("gm", &giftopeninmg::gm)
        .op("giftopen", &giftopeninmg::giftopen);
}

// No tag is checked, so whatever collider enters opens the panel.
void giftopeninmg::onTriggerEnter(Collider&) {
    setObjectActive(system, true);
    hideControlsOn(gm);
}

void giftopeninmg::giftopen() {
    debugLog("asdsd");
    setTriggerOn(dummy, "open");
    setTriggerOn(dummy2, "open");
    setObjectActive(dummy3, true);
    setObjectActive(system, false);
    setObjectActive(trigobj, false);
}

}  // namespace mg
