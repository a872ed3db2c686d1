#pragma once
// lvfaburn: fails the level on anything entering it, the player, a car or a thrown object (lava, fire).
#include "props/fail_zone.h"

namespace mg {

class lvfaburn : public FailZone<false> {
public:
    static void reflect(ClassBuilder<lvfaburn>& c);
};

}  // namespace mg
