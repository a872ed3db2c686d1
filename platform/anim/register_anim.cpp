#include "platform/anim/register_anim.h"

#include "platform/anim/animation.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"

namespace mg {

void registerAnimTypes() {
    // Registering again would replace class entries that live components still point to.
    static bool done = false;
    if (done) return;
    done = true;
    registerAnimatorEnumNames();
    registerCurveEnumNames();
    Registry::global().add<Animator>("Animator");
    Registry::global().add<Animation>("Animation");
}

}  // namespace mg
