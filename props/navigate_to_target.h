#pragma once
// NavigateToTarget: wanders its navigation agent between `targets`, optionally pausing
// `pauseAtDestinationDuration` seconds at each. A new target (never the last of the list) is chosen only once
// the agent is within 1 unit of the end of its walk. With `rotationFix` the walker faces its target turned by a
// further 90 about the world up axis and the agent no longer turns it. A walker without targets (the list not set,
// empty, or its first entry empty) switches itself off when it is created.
#include "platform/core/component.h"
#include "props/prop_support.h"

#include <vector>

namespace mg {

class NavMeshAgent;
class Random;

// Index of the next target among `count`: 0 up to count - 2 (the last one is never picked; with one, 0).
int wanderTargetIndex(int count, Random& random);

class NavigateToTarget : public Component {
public:
    static void reflect(ClassBuilder<NavigateToTarget>& c);

    void UpdateDestination();

    void onCreated() override;
    void start() override;
    void update() override;

    std::vector<ObjectRef> targets;
    bool rotationFix = false;
    float pauseAtDestinationDuration = 0;
    float testInterval = 1;
    float elapsedInterval = 0;
    bool isPaused = false;
    float pauseElapsed = 0;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
