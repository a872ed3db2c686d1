#pragma once
// cloud_behav: a drifting cloud field. When it starts it fills itself with `cloud_count_max` clouds at random
// places inside its box (`clusterx` × `clustery` × `clusterz`, in its own axes); afterwards one new cloud enters
// at x = 10 every `spawn_interval` seconds while fewer than the maximum are alive. Each cloud (`cloud_self`)
// drifts and leaves at the far edges. The field reseeds the shared random numbers from the engine's clock when
// it is created, so a recorded play replays the same sky.
#include "platform/core/component.h"

namespace mg {

// The seed the cloud field and its clouds give the shared random numbers: the whole milliseconds of the engine's
// real time since start-up.
std::uint32_t cloudSeed(double realtimeSinceStartup);

inline constexpr int kMaxCloudsAtStart = 1000;

class cloud_behav : public Component {
public:
    static void reflect(ClassBuilder<cloud_behav>& c);

    // Mode 1: anywhere in the box; mode 0: entering at x = 10.
    void spawnCloud(int mode);
    Routine spawnAgain();

    void onCreated() override;
    void start() override;
    void update() override;

    ObjectRef cloud_1;
    ObjectRef cloud_2;
    ObjectRef cloud_3;
    float clusterx = 0;
    float clustery = 0;
    float clusterz = 0;
    int cloud_count_max = 10;
    int cloud_count_cur = 0;
    int spawn_interval = 3;
    bool spawn = true;
    ObjectRef new_cloud;
};

}  // namespace mg
