#pragma once
// gogles: goggles that blur the view. When it starts its canvas shows and the goggles button runs an 18-second
// cycle: usable for 3 seconds, then not for 15, for as long as the object is active. Pressing it makes it
// unusable at once (the cycle makes it usable again at its next turn) and puts on the drunk view with its
// particles for 3 seconds.
#include "platform/core/component.h"

namespace mg {

class Button;

class gogles : public Component {
public:
    static void reflect(ClassBuilder<gogles>& c);

    void gogle();
    Routine dunkmod();
    Routine buttonCycle();

    void start() override;

    Ref<Button> goglebtn;
    ObjectRef myparticle;
    ObjectRef canv;
};

}  // namespace mg
