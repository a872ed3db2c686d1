#pragma once
// audio: named by levels; it has no behaviour.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class audio : public Component {
public:
    static void reflect(ClassBuilder<audio>& c);
};

}  // namespace mg
