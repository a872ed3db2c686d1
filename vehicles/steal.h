#pragma once
// steal: the kitchen fire. Standing in the trigger volume shows the extinguish panel `firecanvas` (leaving hides
// it, also once the fire is out); its button sprays the `water`: 3 seconds later the flames `fire` and the water
// stop, and 7 seconds after that the burnt pan `fireobj` goes too.
#include "platform/core/component.h"

namespace mg {

class Collider;

class steal : public Component {
public:
    static void reflect(ClassBuilder<steal>& c);

    void fireoff();
    Routine watering();

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    ObjectRef firecanvas;
    ObjectRef fireobj;
    ObjectRef fire;
    ObjectRef water;
};

}  // namespace mg
