/*
 * Runs a withdrawal as an immediate part and a delayed one: btnmoney fires both animations and
 * shows the money, then hands over to exitatm to clear the screen.
 */
#include "vehicles/atmdraw.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "vehicles/action_links.h"

namespace mg {

void atmdraw::reflect(ClassBuilder<atmdraw>& c) {
    c.field("atm", &atmdraw::atm)
        .field("canatm", &atmdraw::canatm)
        .field("dollar", &atmdraw::dollar)
        .field("dummy", &atmdraw::dummy)
        .field("money", &atmdraw::money)
        .field("controls", &atmdraw::controls)
        .op("btnmoney", &atmdraw::btnmoney)
        .op("exitatm", &atmdraw::exitatm);
}

void atmdraw::btnmoney() {
    setTriggerOn(atm, "money");
    setTriggerOn(dummy, "pick");
    setObjectActive(money, true);
    // exitatm is a coroutine, so btnmoney returns without waiting for it.
    startRoutine(exitatm());
}

Routine atmdraw::exitatm() {
    co_await waitSeconds(2);
    setObjectActive(canatm, false);
    setObjectActive(dollar, false);
}

}  // namespace mg
