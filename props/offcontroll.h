#pragma once
// offcontroll: hides the touch controls once, when it starts.
#include "platform/core/component.h"

namespace mg {

class offcontroll : public Component {
public:
    static void reflect(ClassBuilder<offcontroll>& c);

    void start() override;
};

}  // namespace mg
