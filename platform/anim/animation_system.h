#pragma once
// Advances every enabled Animator and Animation of a world once per frame, in the afterLateUpdate phase: after
// the late updates, so a parameter set or a state played anywhere in the frame's game code (updates, button
// presses, routines, late updates) is seen in the same frame. The step is the frame time in scaled game time:
// at time scale 0 nothing moves.
//
// Components announce themselves when they become enabled; installAnimation() also picks up those that existed
// before it was called. Install it before the first frame (adding a system during a frame is not allowed).
#include "platform/core/world.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace mg {

class Animator;
class Animation;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    void afterLateUpdate() override;

    void track(Animator& animator);
    void track(Animation& animation);
    std::size_t trackedCount() const { return animators_.size() + animations_.size(); }

private:
    template <class T>
    void trackIn(std::vector<Ref<T>>& list, T& component);

    World& world_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
    std::unordered_set<std::uint64_t> tracked_;  // handle serials, never reused
};

AnimationSystem& installAnimation(World& world);

}  // namespace mg
