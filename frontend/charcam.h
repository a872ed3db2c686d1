#pragma once
// Previews a character on the selection screen: its display model's animator trigger, its camera and its
// select button.
#include "platform/core/component.h"

namespace mg {

class charcam : public Component {
public:
    static void reflect(ClassBuilder<charcam>& c);

    void camboy();
    void camgirl();

    ObjectRef boydummy;
    ObjectRef girldummy;
    ObjectRef boycam;
    ObjectRef girlcam;
    ObjectRef boybtn;
    ObjectRef girlbtn;
};

}  // namespace mg
