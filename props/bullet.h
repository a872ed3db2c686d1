#pragma once
// Bullet: a projectile that lives `lifeTime` seconds (3) and goes at once when it hits anything.
#include "platform/core/component.h"

namespace mg {

struct Collision;

class Bullet : public Component {
public:
    static void reflect(ClassBuilder<Bullet>& c);

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

    float lifeTime = 3;
};

}  // namespace mg
