#pragma once
// ArrowPointer: points at the active checkpoint (the object tagged "CP") every frame; with none it keeps its
// orientation.
#include "platform/core/component.h"

namespace mg {

class ArrowPointer : public Component {
public:
    static void reflect(ClassBuilder<ArrowPointer>& c);

    void update() override;
};

}  // namespace mg
