/*
 * Switches the drunk view flag and reports whether it shows. The flag lives on an effect component
 * of the main camera, which is looked up anew by each call that needs it, so when another camera
 * becomes main, that camera's own flag decides.
 */
#include "platform/render/camera_image_effect.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace mg {

void CameraImageEffect::reflect(ClassBuilder<CameraImageEffect>& c) {
    c.field("drunkView", &CameraImageEffect::drunkView);
}

bool setDrunkView(World& world, bool on) {
    if (!on) {
        // Clears more than the main camera's effect, because the main camera may have changed
        // since the view was switched on.
        for (CameraImageEffect* effect : world.findObjectsOfType<CameraImageEffect>(true)) effect->drunkView = false;
        return true;
    }
    Camera* camera = mainCamera(world);
    if (!camera) {
        world.log().warning("drunk view not switched on: no camera is on");
        return false;
    }
    CameraImageEffect* effect = camera->getComponent<CameraImageEffect>();
    if (!effect) effect = &camera->gameObject().addComponent<CameraImageEffect>();
    effect->drunkView = true;
    return true;
}

bool drunkViewShown(const World& world) {
    const Camera* camera = mainCamera(world);
    if (!camera) return false;
    const CameraImageEffect* effect = camera->getComponent<CameraImageEffect>();
    return effect && effect->isActiveAndEnabled() && effect->drunkView;
}

}  // namespace mg
