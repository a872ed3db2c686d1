#pragma once
// btnjog: a hold-time counter for the jog panel's hold button. Its press and release handlers are operations a
// scene may bind to a PointerEvents' onPointerDown and onPointerUp; the bundled jog leaves them unbound, so the
// flag stays down and the counter at 0.
#include "platform/core/component.h"

namespace mg {

class btnjog : public Component {
public:
    static void reflect(ClassBuilder<btnjog>& c);

    // The hold button's state, shared by every instance in `world`.
    static bool& mouseDown(World& world);

    // Press: the plank animation, the hold begins.
    void OnPointerDown();
    // Release: the hold ends, its time is cleared and the level fails.
    void OnPointerUp();

    void update() override;

    ObjectRef myplayer;
    float timeMouseDown = 0;  // seconds held
};

}  // namespace mg
