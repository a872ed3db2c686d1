#pragma once
// mobc: keeps the on-screen controls shown. They go off when its object is created and come back 0.1 seconds
// later; whenever something else hides them while mobc is active, they are back within 0.1 seconds. One
// activation is pending at a time.
#include "platform/core/component.h"

namespace mg {

class mobc : public Component {
public:
    static void reflect(ClassBuilder<mobc>& c);

    static constexpr float kBackAfter = 0.1f;

    Routine oncont();

    void onCreated() override;
    void onEnable() override;
    void update() override;

    ObjectRef mobcontrols;  // the on-screen controls

private:
    bool pending_ = false;
};

}  // namespace mg
