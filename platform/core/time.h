#pragma once
// Frame clock of a World. Game time is scaled by the time scale; at time scale 0 the frame time is 0, timed waits
// and delayed calls freeze and no physics step runs, while per-frame calls and "next frame" waits go on.
#include <cstdint>

namespace mg {

struct TimeState {
    float deltaTime = 0;           // scaled frame time; the fixed step inside physics callbacks
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;  // physics step interval, in game time
    double time = 0;               // game time since the world started
    double unscaledTime = 0;
    double sceneLoadTime = 0;      // game time when the current scene became active
    double realtimeSinceStartup = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = -1;
    int maxFixedStepsPerFrame = 8;
    bool inFixedStep = false;

    double timeSinceLevelLoad() const { return time - sceneLoadTime; }
};

}  // namespace mg
