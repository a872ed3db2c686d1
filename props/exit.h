#pragma once
// exit: the close button of a panel: switches off its own scene object (the panel it sits on).
#include "platform/core/component.h"

namespace mg {

class exit : public Component {
public:
    static void reflect(ClassBuilder<exit>& c);

    virtual void exitt();
};

}  // namespace mg
