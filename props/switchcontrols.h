#pragma once
// switchcontrols: the steering choice. `controls()` opens the options panel and freezes the game; each option
// sets how the car is steered (1: touch buttons, 2: tilting the phone, 3: the on-screen wheel), closes the panel
// and resumes.
#include "platform/core/component.h"

namespace mg {

enum class SteeringMode;

class switchcontrols : public Component {
public:
    static void reflect(ClassBuilder<switchcontrols>& c);

    void controls();
    void ChangeControl1();
    void ChangeControl2();
    void ChangeControl3();

    ObjectRef btn;
    ObjectRef controlpopup;

private:
    void choose(SteeringMode mode);
};

}  // namespace mg
