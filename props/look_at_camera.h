#pragma once
// LookAtCamera: a sign that faces the camera (`lookAtCamera`, else the main camera): once when it starts with
// `lookOnlyOnStart`, otherwise every frame. `LookCam()` turns it once.
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class Camera;

class LookAtCamera : public Component {
public:
    static void reflect(ClassBuilder<LookAtCamera>& c);

    void LookCam();

    void start() override;
    void update() override;

    Ref<Camera> lookAtCamera;
    bool lookOnlyOnStart = false;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
