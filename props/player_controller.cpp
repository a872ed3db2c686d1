/*
 * Fixes a ray origin once in start, then casts from it each frame along the object's current
 * facing.
 */
#include "props/player_controller.h"

#include "platform/core/world.h"
#include "platform/physics/raycast.h"

namespace mg {

void PlayerController::reflect(ClassBuilder<PlayerController>& c) {
    c.field("offset", &PlayerController::offset).field("MaxRay", &PlayerController::MaxRay).field("startP", &PlayerController::startP);
}

void PlayerController::start() { startP = gameObject().position() + offset; }

void PlayerController::update() {
    // MaxRay defaults to 0, so no ray is cast until a positive length is set.
    if (MaxRay <= 0) return;
    RaycastHit hit;
    raycast(world(), startP, gameObject().forward(), MaxRay, hit);
}

}  // namespace mg
