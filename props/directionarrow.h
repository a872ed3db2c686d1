#pragma once
// directionarrow: turns to look at `target` every frame; two buttons show and hide the arrow object.
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class directionarrow : public Component {
public:
    static void reflect(ClassBuilder<directionarrow>& c);

    void activenav();
    void deactivenav();

    void update() override;

    ObjectRef target;
    ObjectRef navarrow;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
