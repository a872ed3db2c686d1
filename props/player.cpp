/*
 * Turns keyboard input into animator parameters and a body velocity each frame. update gathers the
 * input, and the free function testWalkerVelocity does the arithmetic without touching the
 * component.
 */
#include "props/player.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace mg {

// With both inputs at 1 and a 0.02 second frame, forward is 1 and sideways 0.4; running makes them
// 3 and 1.2.
Vec3 testWalkerVelocity(float inputH, float inputV, bool run, float frameTime) {
    float forward = inputV * 50.0f * frameTime;
    float sideways = inputH * 20.0f * frameTime;
    // Zero forward also ends here, so sideways input alone gives no movement: inputH 1 with inputV
    // 0 returns a zero vector.
    if (forward <= 0) return Vec3(0, 0, forward);
    if (run) {
        forward *= 3;
        sideways *= 3;
    }
    return Vec3(sideways, 0, forward);
}

void Player::reflect(ClassBuilder<Player>& c) {
    c.field("anim", &Player::anim)
        .field("rbody", &Player::rbody)
        .field("inputH", &Player::inputH)
        .field("inputV", &Player::inputV)
        .field("run", &Player::run);
}

void Player::start() {
    anim = getComponent<Animator>();
    rbody = getComponent<Rigidbody>();
    run = false;
}

void Player::update() {
    // Must come before the dereferences below; while either reference is missing, no input is read
    // and no velocity is set.
    if (missing_.missing(*this, anim.alive() && rbody.alive(), "its animator or physics body")) return;
    const InputState& in = world().input();
    Animator& a = *anim;
    if (in.getKeyDown("1")) a.play("idle");
    run = in.getKey("left shift");
    inputH = in.axis("Horizontal");
    inputV = in.axis("Vertical");
    a.setFloat("inputH", inputH);
    a.setFloat("inputV", inputV);
    a.setBool("run", run);
    rbody->setVelocity(testWalkerVelocity(inputH, inputV, run, world().deltaTime()));
}

}  // namespace mg
