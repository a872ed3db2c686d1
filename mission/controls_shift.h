#pragma once
// ControlsShift: shows and hides the sit-in button from scene bindings.
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace mg {

class ControlsShift : public Component {
public:
    static void reflect(ClassBuilder<ControlsShift>& c);

    void ShowButton();
    void HideButton();

    Ref<Button> SitIn;
    Ref<Canvas> playerCanvas;   // carried; not read
    Ref<Canvas> vehicleCanvas;  // carried; not read
};

}  // namespace mg
