#pragma once
// help: a short scare scene. When the wife (a collider whose object is tagged "wife") walks into its trigger
// volume, the dummy plays "scare" on the scene camera while the controls and everything in `others` are hidden;
// 2 seconds later the camera goes off and all of it comes back. Other colliders are ignored.
#include "platform/core/component.h"

namespace mg {

class help : public Component {
public:
    static void reflect(ClassBuilder<help>& c);

    static constexpr float kSceneSeconds = 2;

    Routine onsb();

    void onTriggerEnter(Collider& other) override;

    ObjectRef dummy;       // the model that plays the scare, with an animator
    ObjectRef cutcam;      // the scene camera
    ObjectRef vcontrols;   // the vehicle controls
    ObjectRef mbcontrols;  // the on-screen controls
    ObjectRef others;      // everything else hidden during the scene
};

}  // namespace mg
