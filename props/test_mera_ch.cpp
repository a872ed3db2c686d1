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
    const Camera& cam = *Ref<Camera>(mainCamera(world()));
    defaultPosition = cam.gameObject().position();
    defaultRotation = cameraParent->rotation();
    defaultZoom = cam.fieldOfView();
}

void test_mera_ch::update() {
    const InputState& in = world().input();
    Camera& cam = *Ref<Camera>(mainCamera(world()));
    GameObject& rig = *cameraParent;
    if (in.getMouseButton(1)) rig.rotate(Vec3(in.axis("Mouse Y") * 0.0f, in.axis("Mouse X") * 10.0f, 0));
    float view = cam.fieldOfView() + in.scrollDelta() * 20.0f;
    if (view < 10) view = 10;
    cam.setFieldOfView(view);
    if (in.getMouseButton(2)) {
        cam.gameObject().setPosition(defaultPosition);
        rig.setRotation(defaultRotation);
        cam.setFieldOfView(defaultZoom);
    }
}

}  // namespace mg
