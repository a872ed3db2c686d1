#pragma once
// forbtnslidercheck: hides the touch controls when it starts.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class forbtnslidercheck : public Component {
public:
    static void reflect(ClassBuilder<forbtnslidercheck>& c);

    void start() override;
};

}  // namespace mg
