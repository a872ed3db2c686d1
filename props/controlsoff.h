#pragma once
// controlsoff: a button that flashes the vehicle controls off for one second (each press brings them back one
// second after it). `stoplz()` and `nostop()` are bound by levels and do nothing.
#include "platform/core/component.h"

namespace mg {

class controlsoff : public Component {
public:
    static void reflect(ClassBuilder<controlsoff>& c);

    void btncontrols();
    void stoplz() {}
    void nostop() {}
    Routine rukja();

    ObjectRef vcontrols;
};

}  // namespace mg
