#pragma once
// Player: a keyboard test walker. Every frame it reads the "Horizontal" and "Vertical" axes and left shift (run),
// feeds them to its animator ("inputH", "inputV", "run") and sets its body's velocity in world axes: forward
// inputV × 50 × frame time, sideways inputH × 20 × frame time, both tripled while running; walking backwards
// (forward not above 0) has no sideways part and no boost. The movement is per frame, as the walker was tuned.
// Key "1" plays the "idle" state at once.
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "props/prop_support.h"

namespace mg {

class Animator;
class Rigidbody;

// The body's velocity for these inputs and this frame time.
Vec3 testWalkerVelocity(float inputH, float inputV, bool run, float frameTime);

class Player : public Component {
public:
    static void reflect(ClassBuilder<Player>& c);

    void start() override;
    void update() override;

    Ref<Animator> anim;
    Ref<Rigidbody> rbody;
    float inputH = 0;
    float inputV = 0;
    bool run = false;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
