#pragma once
// driver: the dummy driver shown in a car. `sitcar()` shows him a second later (once the player has got in);
// `outofcar()` hides him at once and again a second later, so a show still pending from a quick get-in is undone.
#include "platform/core/component.h"

namespace mg {

class driver : public Component {
public:
    static void reflect(ClassBuilder<driver>& c);

    void sitcar();
    void outofcar();

    Routine incar();
    Routine outcar();

    ObjectRef driverdummy;
};

}  // namespace mg
