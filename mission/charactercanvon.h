#pragma once
// Opens and closes the clothes shop panel; the game is paused while it is open.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

#include <string>

namespace mg {

class charactercanvon : public Component {
public:
    static void reflect(ClassBuilder<charactercanvon>& c);

    // Opens the shop: HUD parts and controls hidden, time scale 0.
    void shopbtn();
    // Closes it: HUD parts and controls back, the timer display as it was when the shop opened, time scale 1.
    void slectbtnfn();

    ObjectRef panel;
    ObjectRef popoupcanv;
    ObjectRef timee;
    ObjectRef pausebtn;
    ObjectRef taskk;
    ObjectRef myshopbtn;
    ObjectRef coinimage;

private:
    // The countdown keeps running after the shop closes, so its display comes back if it was showing.
    bool timerWasShown_ = false;
};

}  // namespace mg
