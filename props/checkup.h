#pragma once
// checkup: named by levels; it has no behaviour.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class checkup : public Component {
public:
    static void reflect(ClassBuilder<checkup>& c);
};

}  // namespace mg
