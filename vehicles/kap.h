#pragma once
// Kap: wet paint. The player touching the trigger volume gets `PlayerMaterial` recoloured with `ChanegMaterial`.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <vector>

namespace mg {

class Collider;

class Kap : public Component {
public:
    static void reflect(ClassBuilder<Kap>& c);

    void onTriggerEnter(Collider& other) override;

    MaterialRef ChanegMaterial;
    std::vector<ObjectRef> PlayerMaterial;
};

}  // namespace mg
