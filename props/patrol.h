#pragma once
// patrol: a 2D walker. When it starts it picks one of `movespots` at random and then walks toward it in the x-y
// plane at `speed` units a second for good; its z is kept at 0 (the walk is computed in two dimensions).
#include "platform/core/component.h"
#include "props/prop_support.h"

#include <vector>

namespace mg {

class patrol : public Component {
public:
    static void reflect(ClassBuilder<patrol>& c);

    void start() override;
    void update() override;

    float speed = 0;
    std::vector<ObjectRef> movespots;
    int randomspot = 0;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
