#pragma once
// Cloth: a contact beginning rustles the cloth (`cloth`, else the audio source of its own object) unless it is
// already rustling.
#include "platform/core/component.h"

namespace mg {

class AudioSource;
struct Collision;

class Cloth : public Component {
public:
    static void reflect(ClassBuilder<Cloth>& c);

    void onCreated() override;
    void onCollisionEnter(const Collision& collision) override;

    Ref<AudioSource> cloth;
};

}  // namespace mg
