#pragma once
// Hides a dialogue panel.
#include "platform/core/component.h"

#include <string>

namespace mg {

class skipbutton : public Component {
public:
    static void reflect(ClassBuilder<skipbutton>& c);

    void btnskip();

    ObjectRef dialogskip;
};

}  // namespace mg
