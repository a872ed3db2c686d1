#pragma once
// Playing a loaded world frame by frame as a test does: frames of 1/60 s, objects found by path (below a level
// root, or from a root when none is given), taps through the UI system, and waiting until something holds.
#include "platform/core/world.h"

#include <functional>
#include <string>

namespace mg::test_support {

inline constexpr float kFrame = 1.0f / 60.0f;

class LevelHarness {
public:
    // `levelRoot`: the name of the root that paths start below; "" when paths start with a root's name.
    explicit LevelHarness(World& world, std::string levelRoot = {}) : world_(world), levelRoot_(std::move(levelRoot)) {}

    void setLevelRoot(std::string name) { levelRoot_ = std::move(name); }
    const std::string& levelRoot() const { return levelRoot_; }

    void step(int frames = 1) const { world_.stepFrames(frames, kFrame); }
    void stepSeconds(float seconds) const { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // An object by its path, shown or not; null when there is none (or its root is being destroyed).
    GameObject* find(const std::string& path) const;
    // The same, throwing when there is none: a test that needs the object stops with its path.
    GameObject& at(const std::string& path) const;
    bool shown(const std::string& path) const;

    // Why the player cannot tap the object now ("" when they can).
    std::string tapProblem(const std::string& path) const;
    // Taps the object as the player would and plays that frame. False (and no tap) when the player cannot reach
    // it: hidden, or on a canvas that is switched off.
    bool tap(const std::string& path) const;

    // Steps frame by frame until `condition` holds, at most `seconds` of frames; false when it never did.
    bool until(const std::function<bool()>& condition, float seconds) const;

private:
    World& world_;
    std::string levelRoot_;
};

}  // namespace mg::test_support
