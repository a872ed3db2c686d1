#pragma once
// bath: named by levels; it has no behaviour.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class bath : public Component {
public:
    static void reflect(ClassBuilder<bath>& c);
};

}  // namespace mg
