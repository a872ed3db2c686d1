#pragma once
// CursorLockHide: for mouse play: hides the cursor when it starts and keeps it locked to the window every frame.
#include "platform/core/component.h"

namespace mg {

class CursorLockHide : public Component {
public:
    static void reflect(ClassBuilder<CursorLockHide>& c);

    void start() override;
    void update() override;
};

}  // namespace mg
