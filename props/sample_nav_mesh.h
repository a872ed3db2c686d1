#pragma once
// SampleNavMesh: sends its navigation agent to `Target` every frame (a follower).
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class NavMeshAgent;

class SampleNavMesh : public Component {
public:
    static void reflect(ClassBuilder<SampleNavMesh>& c);

    void start() override;
    void update() override;

    ObjectRef Target;
    Ref<NavMeshAgent> Agent;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
