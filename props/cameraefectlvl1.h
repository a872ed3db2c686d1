#pragma once
// cameraefectlvl1: when it starts, switches the object `cam` off and the drunk view of the main camera on.
#include "platform/core/component.h"

namespace mg {

class cameraefectlvl1 : public Component {
public:
    static void reflect(ClassBuilder<cameraefectlvl1>& c);

    void start() override;

    ObjectRef cam;
};

}  // namespace mg
