/*
 * start() settles which camera to face, and LookCam() does the turning for both modes.
 */
#include "props/look_at_camera.h"

#include "platform/render/camera.h"

namespace mg {

void LookAtCamera::reflect(ClassBuilder<LookAtCamera>& c) {
    c.field("lookAtCamera", &LookAtCamera::lookAtCamera)
        .field("lookOnlyOnStart", &LookAtCamera::lookOnlyOnStart)
        .op("LookCam", &LookAtCamera::LookCam);
}

void LookAtCamera::start() {
    // The main camera is only a fallback, and it is looked up here once, not again in update().
    if (!lookAtCamera) lookAtCamera = mainCamera(world());
    if (lookOnlyOnStart) LookCam();
}

void LookAtCamera::update() {
    if (lookOnlyOnStart || missing_.missing(*this, lookAtCamera.alive(), "the camera (lookAtCamera or a main camera)")) return;
    LookCam();
}

void LookAtCamera::LookCam() { gameObject().lookAt(lookAtCamera->gameObject().position()); }

}  // namespace mg
