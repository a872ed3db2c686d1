#include "platform/anim/animation_system.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

#include <algorithm>

namespace mg {

template <class T>
void AnimationSystem::trackIn(std::vector<Ref<T>>& list, T& component) {
    if (tracked_.insert(component.handleId().serial).second) list.emplace_back(&component);
}

void AnimationSystem::track(Animator& animator) { trackIn(animators_, animator); }
void AnimationSystem::track(Animation& animation) { trackIn(animations_, animation); }

namespace {

template <class T, class F>
void stepAll(std::vector<Ref<T>>& list, std::unordered_set<std::uint64_t>& tracked, World& world, const char* what,
             F&& step) {
    // Destroyed components drop out here; nothing below can add to the list.
    auto gone = std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) {
        if (r.get()) return false;
        tracked.erase(r.id().serial);
        return true;
    });
    list.erase(gone, list.end());
    // By index over the frame's list: a clip that activates an object can announce new components meanwhile
    // (they join from the next frame).
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        T* c = list[i].get();
        if (c && c->isActiveAndEnabled()) world.guarded(*c, what, [&] { step(*c); });
    }
}

}  // namespace

void AnimationSystem::afterLateUpdate() {
    const float dt = world_.deltaTime();
    stepAll(animators_, tracked_, world_, "animator evaluation", [dt](Animator& a) { a.evaluate(dt); });
    stepAll(animations_, tracked_, world_, "animation", [dt](Animation& a) { a.advance(dt); });
}

AnimationSystem& installAnimation(World& world) {
    if (auto* existing = world.system<AnimationSystem>()) return *existing;
    AnimationSystem& system = world.addSystem<AnimationSystem>(world);
    for (Animator* a : world.findObjectsOfType<Animator>(true)) system.track(*a);
    for (Animation* a : world.findObjectsOfType<Animation>(true)) system.track(*a);
    return system;
}

}  // namespace mg
