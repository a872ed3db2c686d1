#pragma once
// CameraFollow: every physics step the camera closes 10 % of the way to (x of `target`, its own height, z of
// `target` + `ZOffset`): a fixed-factor approach whose lag follows the physics rate, not the frame rate.
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "props/prop_support.h"

namespace mg {

// One step of the follow: `from` moved 10 % toward the point above the target's ground track.
Vec3 followStep(Vec3 from, Vec3 target, float zOffset);

class CameraFollow : public Component {
public:
    static void reflect(ClassBuilder<CameraFollow>& c);

    void fixedUpdate() override;

    ObjectRef target;
    float ZOffset = 0;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
