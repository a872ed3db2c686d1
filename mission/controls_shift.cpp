/*
 * Both operations switch the object of the SitIn button through setObjectActive(), so the last
 * call decides whether it shows; no state is kept here beyond the references.
 */
#include "mission/controls_shift.h"

#include "platform/core/object_switches.h"

namespace mg {

void ControlsShift::reflect(ClassBuilder<ControlsShift>& c) {
    c.field("SitIn", &ControlsShift::SitIn)
        .field("playerCanvas", &ControlsShift::playerCanvas)
        .field("vehicleCanvas", &ControlsShift::vehicleCanvas)
        .op("ShowButton", &ControlsShift::ShowButton)
        .op("HideButton", &ControlsShift::HideButton);
}

void ControlsShift::ShowButton() { setObjectActive(SitIn, true); }
void ControlsShift::HideButton() { setObjectActive(SitIn, false); }

}  // namespace mg
