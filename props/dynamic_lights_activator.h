#pragma once
// DynamicLightsActivator: switches every object of `lights` on when it starts.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class DynamicLightsActivator : public Component {
public:
    static void reflect(ClassBuilder<DynamicLightsActivator>& c);

    void start() override;

    std::vector<ObjectRef> lights;
};

}  // namespace mg
