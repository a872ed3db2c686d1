#pragma once
// Lookat: removes its own scene object `destroytime` seconds after it starts.
#include "platform/core/component.h"

namespace mg {

class Lookat : public Component {
public:
    static void reflect(ClassBuilder<Lookat>& c);

    void dest();

    void start() override;

    int destroytime = 0;
};

}  // namespace mg
