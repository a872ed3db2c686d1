#pragma once
// Shows one of the two player models (boy, girl) and returns to the level select.
#include "platform/core/component.h"

namespace mg {

class charswap : public Component {
public:
    static void reflect(ClassBuilder<charswap>& c);

    void p1();
    void p2();

    ObjectRef pl1;
    ObjectRef pl2;
};

}  // namespace mg
