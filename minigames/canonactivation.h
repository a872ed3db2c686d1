#pragma once
// canonactivation: the cannon button and its way back. activation() swaps the normal controls for the cannon
// set-up; deactivation() swaps them back.
#include "platform/core/component.h"

namespace mg {

class canonactivation : public Component {
public:
    static void reflect(ClassBuilder<canonactivation>& c);

    void activation();
    void deactivation();

    ObjectRef canonactivate;  // the cannon set-up
    ObjectRef vc;             // the controls hidden while the cannon is in use
};

}  // namespace mg
