#pragma once
// Animation: the older, simpler clip player. One clip plays at a time; a clip that does not loop stops at its
// end. With `playAutomatically` the default clip starts whenever the component becomes active and enabled
// (for instance when its object is activated); disabling or deactivating stops it. Advanced by the
// AnimationSystem in scaled game time; the playing clip's curves are sampled into the object and its children in
// the same pass (a clip that stops at its end leaves them at its last pose).
#include "platform/anim/animation_curve.h"
#include "platform/anim/clip_pose.h"
#include "platform/core/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves{};  // what the clip moves (animation_curve.h)

    static const char* structName() { return "AnimationClip"; }
    static void describe(StructBuilder<AnimationClip>& b);
};

class Animation : public Component {
public:
    static void reflect(ClassBuilder<Animation>& c);

    // The default clip (`clip`, or the first clip when `clip` is empty). False (with a log line) when there is
    // no such clip or the object is inactive. A clip that is already playing goes on; otherwise it starts at 0.
    bool play();
    bool play(std::string_view clipName);
    void stop();
    void stop(std::string_view clipName);
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view clipName) const;
    std::string playingClip() const;  // "" when none
    float time() const { return time_; }  // seconds into the playing clip

    // One frame (called by the AnimationSystem).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

    // ---- fields ----
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;

private:
    int clipIndex(std::string_view clipName) const;
    void samplePose(int clip, float seconds);

    int playing_ = -1;
    float time_ = 0;
    ClipPose pose_;
    std::size_t boundClips_ = 0;
};

}  // namespace mg
