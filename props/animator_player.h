#pragma once
// AnimatorPlayer: named by levels; it has no behaviour.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class AnimatorPlayer : public Component {
public:
    static void reflect(ClassBuilder<AnimatorPlayer>& c);
};

}  // namespace mg
