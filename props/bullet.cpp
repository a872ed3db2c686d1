/*
 * Schedules its own destruction at start, so a bullet that hits nothing still goes away; a
 * collision only brings that forward.
 */
#include "props/bullet.h"

#include "platform/core/world.h"

namespace mg {

void Bullet::reflect(ClassBuilder<Bullet>& c) { c.field("lifeTime", &Bullet::lifeTime); }

void Bullet::start() { world().destroy(gameObject(), lifeTime); }

void Bullet::onCollisionEnter(const Collision&) { world().destroy(gameObject()); }

}  // namespace mg
