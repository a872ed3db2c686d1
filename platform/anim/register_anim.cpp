#include "platform/anim/register_anim.h"

#include "platform/anim/animation.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"

namespace mg {

void registerAnimTypes() {
    Registry::global().registerModule("anim", [](Registry& r) {
        // Registering again would replace class entries that live components still point to.
        MG_REGISTER(r, Animator);
        MG_REGISTER(r, Animation);
    });
}

}  // namespace mg
