#pragma once
// The state of a camera's image effects, read by the window when it draws that camera. The game only switches
// the drunk view (a swaying, doubled picture) on and off; how it looks is up to the window.
#include "platform/core/component.h"

namespace mg {

class World;

class CameraImageEffect : public Component {
public:
    static void reflect(ClassBuilder<CameraImageEffect>& c);

    bool drunkView = false;
};

// Switches the drunk view on for the main camera (giving it the effect component when it has none), or off for
// every camera. False (with a log line) when switching on finds no camera.
bool setDrunkView(World& world, bool on);
// Whether the main camera (see mainCamera()) shows the drunk view.
bool drunkViewShown(const World& world);

}  // namespace mg
