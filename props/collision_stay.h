#pragma once
// CollisionStay: a contact that lasts at least 1 second beeps (`beep`) for as long as it lasts; no crash sound.
#include "props/contact_beeper.h"

namespace mg {

class CollisionStay : public Component {
public:
    static void reflect(ClassBuilder<CollisionStay>& c);

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

    Ref<AudioSource> beep;
    float StartTime = 0;
    bool CollidCheck = false;
};

}  // namespace mg
