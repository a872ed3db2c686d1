/*
 * Shows or hides `driverdummy` through one-second routines that run independently and do not
 * cancel each other.
 */
#include "vehicles/driver.h"

#include "platform/core/object_switches.h"
#include "platform/core/log.h"

namespace mg {

void driver::reflect(ClassBuilder<driver>& c) {
    c.field("driverdummy", &driver::driverdummy)
        .op("sitcar", &driver::sitcar)
        .op("outofcar", &driver::outofcar)
        .op("incar", &driver::incar)
        .op("outcar", &driver::outcar);
}

void driver::sitcar() { startRoutine(incar()); }

void driver::outofcar() {
    startRoutine(outcar());
    setObjectActive(driverdummy, false);
}

Routine driver::incar() {
    co_await waitSeconds(1);
    setObjectActive(driverdummy, true);
}

Routine driver::outcar() {
    debugLog("driverexit");
    co_await waitSeconds(1);
    // Hides it a second time: with `sitcar()` at 0 s and `outofcar()` at 0.4 s, `incar()` shows it
    // at 1 s and this hides it at 1.4 s.
    setObjectActive(driverdummy, false);
}

}  // namespace mg
