/*
 * start() draws one spot and update() steps towards it every frame; the draw is not repeated on
 * arrival.
 */
#include "props/patrol.h"

#include "mission/level_links.h"
#include "platform/core/world.h"
#include "props/prop_support.h"

namespace mg {

void patrol::reflect(ClassBuilder<patrol>& c) {
    c.field("speed", &patrol::speed).field("movespots", &patrol::movespots).field("randomspot", &patrol::randomspot);
}

void patrol::start() { randomspot = world().random().range(0, static_cast<int>(movespots.size())); }

void patrol::update() {
    // Covers an empty list, where no index is valid, and an index changed from outside.
    if (randomspot < 0 || randomspot >= static_cast<int>(movespots.size())) return;
    const ObjectRef& target = movespots[static_cast<std::size_t>(randomspot)];
    if (missing_.missing(*this, target.alive(), "its chosen spot of movespots")) return;
    const Vec3 spot = target->position();
    const Vec3 here = gameObject().position();
    // Both points are flattened to z 0, so only x and y count. At speed 2, a frame of 0.02 seconds
    // moves it 0.04 units at most.
    const Vec3 next = props::moveTowards(Vec3(here.x, here.y, 0), Vec3(spot.x, spot.y, 0), speed * world().deltaTime());
    gameObject().setPosition(Vec3(next.x, next.y, 0));
}

}  // namespace mg
