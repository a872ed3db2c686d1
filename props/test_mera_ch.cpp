/*
 * Lets the mouse turn a camera rig and zoom the main camera. start records the resting position,
 * rotation and view that the middle button later restores, so those values depend on the scene as
 * it was at start.
 */
#include "props/test_mera_ch.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace mg {

void test_mera_ch::reflect(ClassBuilder<test_mera_ch>& c) {
    c.field("cameraParent", &test_mera_ch::cameraParent)
        .field("defaultPosition", &test_mera_ch::defaultPosition)
        .field("defaultRotation", &test_mera_ch::defaultRotation)
        .field("defaultZoom", &test_mera_ch::defaultZoom);
}

void test_mera_ch::start() {
    cameraParent = world().find("CameraP");
    // Without a main camera at start, the defaults from the class stay, including a zoom of 60.
    if (const Camera* cam = mainCamera(world())) {
        defaultPosition = cam->gameObject().position();
        defaultZoom = cam->fieldOfView();
    }
    if (const GameObject* rig = cameraParent.get()) defaultRotation = rig->rotation();
}

void test_mera_ch::update() {
    if (missing_.missing(*this, cameraParent.alive() && mainCamera(world()), "the rig \"CameraP\" or the main camera")) return;
    const InputState& in = world().input();
    Camera& cam = *Ref<Camera>(mainCamera(world()));
    GameObject& rig = *cameraParent;
    if (in.getMouseButton(1)) rig.rotate(Vec3(in.axis("Mouse Y") * 0.0f, in.axis("Mouse X") * 10.0f, 0));
    float view = cam.fieldOfView() + in.scrollDelta() * 20.0f;
    // A view of 15 with a scroll of -0.5 would become 5 and is held at 10.
    if (view < 10) view = 10;
    cam.setFieldOfView(view);
    // Comes after turning and zooming, so the reset wins when both happen in one frame.
    if (in.getMouseButton(2)) {
        cam.gameObject().setPosition(defaultPosition);
        rig.setRotation(defaultRotation);
        cam.setFieldOfView(defaultZoom);
    }
}

}  // namespace mg
