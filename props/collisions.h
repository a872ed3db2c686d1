#pragma once
// Collisions: a crash plays `crash` when a contact begins; a contact that lasts more than 0.8 seconds beeps
// (`beep`) for as long as it lasts.
#include "props/contact_beeper.h"

namespace mg {

class Collisions : public Component {
public:
    static void reflect(ClassBuilder<Collisions>& c);

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

    Ref<AudioSource> crash;
    Ref<AudioSource> beep;
    bool collided = false;
    float timer = 0;  // game time the contact began
};

}  // namespace mg
