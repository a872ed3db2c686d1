#pragma once
// controloff: keeps the touch controls hidden while it is active: hides them when it starts and again every
// frame, so a show in between lasts no longer than that frame.
#include "platform/core/component.h"

namespace mg {

class controloff : public Component {
public:
    static void reflect(ClassBuilder<controloff>& c);

    void start() override;
    void update() override;
};

}  // namespace mg
