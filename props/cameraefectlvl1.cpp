/*
 * Makes both switches once, at start; nothing here turns cam back on or ends the drunk view.
 */
#include "props/cameraefectlvl1.h"

#include "platform/core/object_switches.h"
#include "platform/render/camera_image_effect.h"

namespace mg {

void cameraefectlvl1::reflect(ClassBuilder<cameraefectlvl1>& c) { c.field("cam", &cameraefectlvl1::cam); }

void cameraefectlvl1::start() {
    setObjectActive(cam, false);
    setDrunkView(world(), true);
}

}  // namespace mg
