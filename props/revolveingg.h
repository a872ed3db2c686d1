#pragma once
// revolveingg: a spinning interface element (a loading ring): turns its own rectangle about z at `rotateSpeed`
// degrees a second.
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class UiRect;

class revolveingg : public Component {
public:
    static void reflect(ClassBuilder<revolveingg>& c);

    void start() override;
    void update() override;

    Ref<UiRect> rectComponent;
    float rotateSpeed = 200;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
