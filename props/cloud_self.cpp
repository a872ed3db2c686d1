/*
 * Sets a cloud's random size and turn once, then drifts it each frame and tests its local position
 * against the box held by the parent's cloud_behav. A cloud outside the box destroys its object
 * and lowers the field's count.
 */
#include "props/cloud_self.h"

#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "props/cloud_behav.h"

namespace mg {

void cloud_self::reflect(ClassBuilder<cloud_self>& c) {
    c.field("speed", &cloud_self::speed).field("cld_behav", &cloud_self::cld_behav).field("prt_sys", &cloud_self::prt_sys);
}

void cloud_self::start() {
    Random& random = world().random();
    random.reseed(cloudSeed(world().time().realtimeSinceStartup));
    if (const GameObject* parent = gameObject().parent()) cld_behav = parent->getComponent<cloud_behav>();
    prt_sys = getComponent<ParticleSystem>();
    const int size = random.range(900, 2500);
    const int turn = random.range(1, 270);
    if (ParticleSystem* particles = prt_sys.get()) {
        particles->startSize = static_cast<float>(size);
        particles->startRotation3D = Vec3(0, 0, static_cast<float>(turn));
    }
}

void cloud_self::update() {
    if (missing_.missing(*this, cld_behav.alive(), "its cloud field (a cloud_behav on its parent)")) return;
    GameObject& self = gameObject();
    // The x step ignores frame time: at speed 0.1 and 60 frames a second the cloud covers 6 units
    // a second along x but only 0.1 along z.
    self.translate(Vec3(speed, 0, speed * world().deltaTime()), true);
    cloud_behav& field = *cld_behav;
    const Vec3 at = self.localPosition();
    // Bounds are strict, so x = 0 or z = 0 already counts as outside; height is not tested.
    const bool inside = at.x > 0 && at.x < field.clusterx && at.z > 0 && at.z < field.clusterz;
    if (inside) return;
    world().destroy(self);
    --field.cloud_count_cur;
    // Another update before the object is gone would lower the count twice.
    setEnabled(false);
}

}  // namespace mg
