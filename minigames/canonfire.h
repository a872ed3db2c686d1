#pragma once
// canonfire: the fire button. Each press turns the water on and starts its own watering: 3 seconds later both
// fires go out, a second later the water stops, and 2 seconds after that the level is won. Whatever the cannon's
// direction; every press wins again (the progress credits its coins only the first time).
#include "platform/core/component.h"

namespace mg {

class canonfire : public Component {
public:
    static void reflect(ClassBuilder<canonfire>& c);

    void fired();
    Routine watering();

    ObjectRef water;
    ObjectRef fire;
    ObjectRef fire1;
    ObjectRef gm;  // carries the level's GameManager
};

}  // namespace mg
