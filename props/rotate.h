#pragma once
// rotate: spins about its own y axis at `speed` degrees a second.
#include "props/spin.h"

namespace mg {

class rotate : public Component {
public:
    static void reflect(ClassBuilder<rotate>& c);

    void update() override;

    int speed = 0;
};

}  // namespace mg
