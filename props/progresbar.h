#pragma once
// progresbar: a bar that drains by itself: filled to 0.3 when it starts, then every frame down by
// frame time / 100 + 0.001 (about four seconds to empty at 60 frames a second), never below 0.
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class Image;

// The fill after one frame of draining.
float drainedFill(float fill, float frameTime);

class progresbar : public Component {
public:
    static void reflect(ClassBuilder<progresbar>& c);

    void start() override;
    void update() override;

    Ref<Image> mask;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
