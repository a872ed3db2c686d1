/*
 * Opens a steering panel that stops game time and closes it once an option is chosen. controls and
 * choose are opposites: what the first hides, shows and freezes, the second reverses.
 */
#include "props/switchcontrols.h"

#include "platform/core/object_switches.h"
#include "platform/packages/vehicle/vehicle_settings.h"

namespace mg {

void switchcontrols::reflect(ClassBuilder<switchcontrols>& c) {
    c.field("btn", &switchcontrols::btn)
        .field("controlpopup", &switchcontrols::controlpopup)
        .op("controls", &switchcontrols::controls)
        .op("ChangeControl1", &switchcontrols::ChangeControl1)
        .op("ChangeControl2", &switchcontrols::ChangeControl2)
        .op("ChangeControl3", &switchcontrols::ChangeControl3);
}

void switchcontrols::controls() {
    setObjectActive(btn, false);
    setObjectActive(controlpopup, true);
    // Game time stands still until choose runs, so the panel must lead to one of the three
    // options.
    world().setTimeScale(0);
}

void switchcontrols::ChangeControl1() { choose(SteeringMode::TouchButtons); }
void switchcontrols::ChangeControl2() { choose(SteeringMode::Tilt); }
void switchcontrols::ChangeControl3() { choose(SteeringMode::SteeringWheel); }

void switchcontrols::choose(SteeringMode mode) {
    // The mode is set before time resumes, so the car moves on with the new steering.
    vehicleSettings(world()).setSteeringMode(mode);
    setObjectActive(controlpopup, false);
    setObjectActive(btn, true);
    world().setTimeScale(1);
}

}  // namespace mg
