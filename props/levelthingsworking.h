#pragma once
// levelthingsworking: a chore done by pressing a button again and again. Each press adds 0.05 to the progress
// (single precision: the 20th press passes 1), shows it on the slider and keeps the touch controls away; once the
// progress reaches 1 the controls come back and the button, the slider and the work animation go.
#include "platform/core/component.h"

namespace mg {

class Button;
class Slider;

// One press of the chore: the progress after it (unchanged when `enabled` is false or it is exactly 1).
float choreProgressAfterPress(float current, bool enabled);

class levelthingsworking : public Component {
public:
    static void reflect(ClassBuilder<levelthingsworking>& c);

    void starttask();

    Ref<Button> playtask;
    Ref<Slider> slide;
    ObjectRef workinganim;
    float currentValue = 0;
    bool a = true;  // false: the presses do nothing
};

}  // namespace mg
