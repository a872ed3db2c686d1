#pragma once
// navmesh: sends its navigation agent, at `speed`, to `desti` when it starts (without an agent it logs "null"
// and does nothing). `SetDestination()` sends it again.
#include "platform/core/component.h"

namespace mg {

class NavMeshAgent;

class navmesh : public Component {
public:
    static void reflect(ClassBuilder<navmesh>& c);

    void SetDestination();

    void start() override;

    ObjectRef desti;
    float speed = 1;
    Ref<NavMeshAgent> agent;
};

}  // namespace mg
