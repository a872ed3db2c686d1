#pragma once
// Animator: plays the authored state machine (`controller`) of a character, a door, a camera... Game code sets
// parameters and jumps to states by name; the AnimationSystem advances every enabled animator once per frame,
// after the late updates, by the frame time (scaled game time) times `speed`.
//
// Behaviour the game relies on:
// - Setting a parameter that the controller does not declare (or of another type) is ignored; it is counted
//   and logged once per name at debug level.
// - A trigger stays set until a transition that tests it fires; all layers evaluated in that frame see it.
// - A disabled animator keeps its pose: its states and times freeze and nothing is evaluated. Deactivating the
//   object resets the animator to its default states and parameter values when the object comes back (as a
//   rebuilt character would), unless `keepStateOnDisable` is set.
// - Layer -1 in play and cross-fade means every layer that has a state of that name.
// - Each frame, after the state machine advanced, the clips of the playing states are sampled into the object and
//   its children (clip_pose.h): a running transition blends the two states' clips by its progress.
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_parameters.h"
#include "platform/anim/clip_pose.h"
#include "platform/anim/layer_playback.h"
#include "platform/core/component.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Animator : public Component {
public:
    static void reflect(ClassBuilder<Animator>& c);

    // ---- parameters ----
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    // A bool, or whether a trigger is set.
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
    // Setter calls that named no declared parameter of the right type.
    std::size_t ignoredParameterCalls() const { return ignoredCalls_; }

    // ---- states ----
    // Jumps at once to `state`. `normalizedTime` is in clip lengths (3: a looping state at its start, any
    // other at its end); without it the state starts at 0, or keeps playing when it already is the current one.
    void play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // Blends from the current state into `state` over `seconds` of game time; the target starts
    // `offsetSeconds` into its clip. Cross-fading into the state a running transition already heads for
    // changes nothing.
    void crossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float offsetSeconds = 0);

    int layerCount() const;
    int layerIndex(std::string_view layerName) const;  // -1 when absent
    // The state playing on a layer (the source while a transition runs); "" for a layer that does not exist.
    std::string currentState(int layer = 0) const;
    std::string nextState(int layer = 0) const;  // "" when no transition runs
    bool isInTransition(int layer = 0) const;
    // Normalised time of the current state, counting whole loops (2.5 = half-way through the third length).
    float normalizedTime(int layer = 0) const;
    // Where the current state is inside its clip, 0..1 (see clipPosition()).
    float statePosition(int layer = 0) const;

    const std::string& avatarName() const { return avatar; }
    void setAvatar(std::string name) { avatar = std::move(name); }

    // Replaces the state machine and starts it from its default states.
    void setController(AnimatorController replacement);

    // One frame of evaluation (called by the AnimationSystem): the state machine, then the pose of its clips.
    void evaluate(float dt);
    // The number of properties the clips drive (bound at the first evaluation).
    std::size_t animatedPropertyCount() const { return pose_.propertyCount(); }

    void onCreated() override;
    void onEnable() override;
    void onDisable() override;

    // ---- fields ----
    AnimatorController controller;
    std::string avatar;             // the rig the clips are played on (the character's body)
    float speed = 1;                // multiplies every state's speed
    bool keepStateOnDisable = false;

private:
    void ensureBuilt() const;
    void rebuild() const;
    void ignored(std::string_view what, std::string_view name);
    // Layers addressed by a layer argument that name `state`; logs when there is none.
    std::vector<int> targetLayers(std::string_view state, int layer, const char* call);
    const LayerPlayback* playback(int layer) const;
    void bindClips();
    void samplePose();

    // Built from `controller` on first use; mutable so that queries on a fresh animator see its defaults.
    mutable bool built_ = false;
    mutable AnimatorParameters parameters_;
    mutable std::vector<LayerPlayback> layers_;
    std::size_t ignoredCalls_ = 0;
    std::set<std::string> reported_;
    bool resetOnEnable_ = false;
    ClipPose pose_;
    std::vector<int> firstClipOfLayer_;  // index of each layer's first state among the bound clips
};

}  // namespace mg
