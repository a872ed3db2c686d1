#pragma once
// rotation: spins about its own y axis once a second.
#include "props/spin.h"

namespace mg {

class rotation : public Component {
public:
    static void reflect(ClassBuilder<rotation>& c);

    void update() override;
};

}  // namespace mg
