#pragma once
// changeenv: the player on foot or in the car entering swaps the environment half a second later: `env1` goes,
// `env2` comes.
#include "platform/core/component.h"

namespace mg {

class Collider;

class changeenv : public Component {
public:
    static void reflect(ClassBuilder<changeenv>& c);

    void st();

    void onTriggerEnter(Collider& other) override;

    ObjectRef env1;
    ObjectRef env2;
};

}  // namespace mg
