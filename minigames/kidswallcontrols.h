#pragma once
// kidswallcontrols: choosing one of three wall designs for the children's room. The player walking into its
// trigger volume hides the HUD and shows the design chooser and the wall camera; a design button puts that
// design on the wall (the other two off) and, a second later, brings the HUD back and closes the set-up.
#include "platform/core/component.h"

namespace mg {

class kidswallcontrols : public Component {
public:
    static void reflect(ClassBuilder<kidswallcontrols>& c);

    static constexpr float kCloseAfter = 1;

    void design1();
    void design2();
    void design3();

    Routine exitcavas();

    void onTriggerEnter(Collider& other) override;

    ObjectRef bt1, bt2, bt3;  // the three designs as placed on the wall
    ObjectRef curdecor;       // the design chooser
    ObjectRef gm;             // carries the level's HUD_PopupManager
    ObjectRef system;         // the whole decoration set-up, hidden at the end
    ObjectRef designcam;      // the camera on the wall

private:
    void choose(const ObjectRef& design);
};

}  // namespace mg
