#pragma once
// elevator: rides its own transform straight to the destination marker `uppos` at 2 units a second and stops
// there. The marker is put at the lift's top floor, (-12, -12.28, 8), when the elevator starts; a level without
// one gets a marker made for it.
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "props/prop_support.h"

namespace mg {

inline constexpr Vec3 kElevatorDestination{-12.0f, -12.28f, 8.0f};

class elevator : public Component {
public:
    static void reflect(ClassBuilder<elevator>& c);

    void start() override;
    void update() override;

    ObjectRef uppos;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
