#pragma once
// test_mera_ch: a mouse camera rig for testing: the right button held turns the rig "CameraP" about its vertical
// axis with the mouse (no pitch), the wheel widens or narrows the main camera's view (never below 10 degrees),
// and the middle button puts camera, rig and view back as they started.
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "props/prop_support.h"

namespace mg {

class test_mera_ch : public Component {
public:
    static void reflect(ClassBuilder<test_mera_ch>& c);

    void start() override;
    void update() override;

    ObjectRef cameraParent;
    Vec3 defaultPosition{};
    Quat defaultRotation{1, 0, 0, 0};
    float defaultZoom = 60;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
