/*
 * Runs a controller's state machine and writes the clips of its playing states into the object.
 * Game code sets parameters or jumps to states between frames; evaluate() then steps the layers,
 * clears the triggers that fired and samples the pose. The playbacks and the clip offsets are
 * lists parallel to the controller's layers, so one layer index serves all three. Calls that touch
 * parameters or playbacks go through ensureBuilt() first, which lets them work before the first
 * evaluation.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"
#include "platform/core/world.h"

#include <cmath>

namespace mg {

void Animator::reflect(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller)
        .field("avatar", &Animator::avatar)
        .field("speed", &Animator::speed)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .op("setTrigger", &Animator::setTrigger)
        .op("resetTrigger", &Animator::resetTrigger)
        .op("setAvatar", &Animator::setAvatar);
}

// ---- lifecycle ----

void Animator::onCreated() {
    // Problems are only logged; the animator is built from the controller all the same.
    for (const auto& problem : validateController(controller)) log().warning(describe() + ": " + problem);
    ensureBuilt();
}

void Animator::onEnable() {
    // Without a system nothing is tracked here, and installAnimation() picks the animator up
    // later. Announcing it again at every enable adds no second entry, because the system keeps
    // one per handle serial.
    if (auto* system = world().system<AnimationSystem>()) system->track(*this);
    // The reset that onDisable() asked for happens here, so queries on the inactive object still
    // answer with its last state. Parameters set while it was inactive are lost in this rebuild.
    if (resetOnEnable_) rebuild();
    resetOnEnable_ = false;
}

void Animator::onDisable() {
    // Disabling the component freezes the pose; taking the whole object out of the scene drops the state.
    if (!gameObject().activeInHierarchy() && !keepStateOnDisable) resetOnEnable_ = true;
}

// The layer count is compared as well, so assigning the `controller` field directly is noticed
// when the number of layers changes. A replacement with the same count is not, which is why
// setController() rebuilds by itself.
void Animator::ensureBuilt() const {
    if (!built_ || layers_.size() != controller.layers.size()) rebuild();
}

// Returns all parameters to their defaults and drops running transitions, with one playback per
// layer in controller order. The pose binding stays, since it depends on the clips and not on the
// state being played.
void Animator::rebuild() const {
    parameters_ = AnimatorParameters(controller.parameters);
    layers_.clear();
    for (const auto& layer : controller.layers) layers_.push_back(startingPlayback(layer));
    built_ = true;
}

void Animator::setController(AnimatorController replacement) {
    controller = std::move(replacement);
    // The pose was bound with pointers to curves inside the old controller's states, so it has to
    // let go of them; samplePose() binds the new clips.
    pose_.unbind();
    for (const auto& problem : validateController(controller)) log().warning(describe() + ": " + problem);
    rebuild();
}

// ---- parameters ----

void Animator::ignored(std::string_view what, std::string_view name) {
    // Each ignored call counts, but a kind and name pair is logged once: setBool("x") and
    // setFloat("x") give one line each, however often they repeat.
    ++ignoredCalls_;
    if (reported_.insert(std::string(what) + ":" + std::string(name)).second)
        log().info(fmt::format("{}: no {} parameter \"{}\"; ignored", describe(), what, name));
}

void Animator::setTrigger(std::string_view name) {
    ensureBuilt();
    // A trigger is stored as 1 or 0. The store refuses a name declared with another type, so
    // setTrigger() on a bool counts as ignored.
    if (!parameters_.set(name, AnimatorParameterType::Trigger, 1)) ignored("trigger", name);
}

void Animator::resetTrigger(std::string_view name) {
    ensureBuilt();
    if (!parameters_.set(name, AnimatorParameterType::Trigger, 0)) ignored("trigger", name);
}

void Animator::setBool(std::string_view name, bool value) {
    ensureBuilt();
    if (!parameters_.set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f)) ignored("bool", name);
}

bool Animator::getBool(std::string_view name) const {
    ensureBuilt();
    // A lookup under the wrong type finds nothing, hence the second try. A trigger reads true
    // until evaluate() consumes it or resetTrigger() clears it.
    if (auto v = parameters_.get(name, AnimatorParameterType::Bool)) return *v != 0;
    if (auto v = parameters_.get(name, AnimatorParameterType::Trigger)) return *v != 0;
    return false;
}

void Animator::setInteger(std::string_view name, int value) {
    ensureBuilt();
    // Values are held as float, so integers are exact only up to 16777216 in size; 16777217 would
    // read back as 16777216.
    if (!parameters_.set(name, AnimatorParameterType::Int, static_cast<float>(value))) ignored("int", name);
}

int Animator::getInteger(std::string_view name) const {
    ensureBuilt();
    auto v = parameters_.get(name, AnimatorParameterType::Int);
    return v ? static_cast<int>(*v) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    ensureBuilt();
    // Refused before the store is touched. Unlike an undeclared name, this is logged at each call
    // and not counted as ignored.
    if (!std::isfinite(value)) {
        log().error(fmt::format("{}: float parameter \"{}\" cannot be {}; it keeps its value", describe(), name, value));
        return;
    }
    if (!parameters_.set(name, AnimatorParameterType::Float, value)) ignored("float", name);
}

float Animator::getFloat(std::string_view name) const {
    ensureBuilt();
    return parameters_.get(name, AnimatorParameterType::Float).value_or(0.0f);
}

// Looks at the name alone; a setter can still ignore the parameter when its type differs.
bool Animator::hasParameter(std::string_view name) const {
    ensureBuilt();
    return parameters_.declaration(name) != nullptr;
}

// ---- states ----

std::vector<int> Animator::targetLayers(std::string_view state, int layer, const char* call) {
    // Building first makes the returned indexes valid for layers_ too, which play() and
    // crossFadeInFixedTime() index without a check.
    ensureBuilt();
    std::vector<int> out;
    const int count = layerCount();
    std::string problem;
    if (layer == -1) {
        for (int i = 0; i < count; ++i)
            if (controller.layers[static_cast<std::size_t>(i)].stateIndex(state) >= 0) out.push_back(i);
        if (out.empty()) problem = fmt::format("{}: no state \"{}\" on any layer", call, state);
    } else if (layer < 0 || layer >= count) {
        problem = fmt::format("{}(\"{}\"): no layer {} (the controller has {})", call, state, layer, count);
    } else if (controller.layers[static_cast<std::size_t>(layer)].stateIndex(state) < 0) {
        problem = fmt::format("{}: no state \"{}\" on layer {}", call, state, layer);
    } else {
        out.push_back(layer);
    }
    // The whole message is the key, so repeating the same wrong call each frame logs it once.
    if (!problem.empty() && reported_.insert(problem).second) log().info(describe() + ": " + problem + "; ignored");
    return out;
}

void Animator::play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    if (normalizedTime && !std::isfinite(*normalizedTime)) {
        log().error(fmt::format("{}: play(\"{}\") needs a finite normalised time", describe(), state));
        return;
    }
    for (int i : targetLayers(state, layer, "play")) {
        const AnimatorLayer& def = controller.layers[static_cast<std::size_t>(i)];
        LayerPlayback& p = layers_[static_cast<std::size_t>(i)];
        const int target = def.stateIndex(state);
        // While A blends into B, `state` is still A: play("A") drops the blend and A goes on,
        // whereas play("B") makes B current and starts it at 0.
        if (!normalizedTime && p.state == target) {
            p.next = -1;  // already playing: it goes on where it is
            continue;
        }
        p.state = target;
        p.time = normalizedTime.value_or(0.0f);
        p.next = -1;
        p.jumped = true;
    }
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer, float offsetSeconds) {
    if (!std::isfinite(seconds) || !std::isfinite(offsetSeconds)) {
        log().error(fmt::format("{}: crossFadeInFixedTime(\"{}\") needs finite times", describe(), state));
        return;
    }
    for (int i : targetLayers(state, layer, "crossFadeInFixedTime")) {
        const AnimatorLayer& def = controller.layers[static_cast<std::size_t>(i)];
        LayerPlayback& p = layers_[static_cast<std::size_t>(i)];
        const int target = def.stateIndex(state);
        // Keeps the progress of the running fade, so game code may repeat the call every frame.
        if (p.inTransition() && p.next == target) continue;
        // With A blending into B at weight 0.3, a fade to C starts from B at the time it had
        // reached; A's remaining 0.7 drops out at once, as a playback holds one source and one
        // target.
        if (p.inTransition()) {
            // Interrupting a blend: the state being blended in becomes the source of the new one.
            p.state = p.next;
            p.time = p.nextTime;
            p.next = -1;
        }
        // The offset becomes a fraction of the target clip: 0.5 s into a 2 s clip is 0.25. A
        // length of 0 would divide by zero, so it starts at 0.
        const float length = def.states[static_cast<std::size_t>(target)].length;
        beginTransition(p, target, seconds, length > 0 ? offsetSeconds / length : 0.0f);
        p.jumped = true;
    }
}

int Animator::layerCount() const { return static_cast<int>(controller.layers.size()); }

int Animator::layerIndex(std::string_view layerName) const {
    for (std::size_t i = 0; i < controller.layers.size(); ++i)
        if (controller.layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Gives null for a layer that does not exist or has no current state. The queries below rely on
// this before they use `state` as an index, and answer "", false or 0 instead.
const LayerPlayback* Animator::playback(int layer) const {
    ensureBuilt();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
    return p.state >= 0 ? &p : nullptr;
}

std::string Animator::currentState(int layer) const {
    const LayerPlayback* p = playback(layer);
    return p ? controller.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p->state)].name
             : std::string();
}

std::string Animator::nextState(int layer) const {
    const LayerPlayback* p = playback(layer);
    return p && p->inTransition()
               ? controller.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p->next)].name
               : std::string();
}

bool Animator::isInTransition(int layer) const {
    const LayerPlayback* p = playback(layer);
    return p && p->inTransition();
}

float Animator::normalizedTime(int layer) const {
    const LayerPlayback* p = playback(layer);
    return p ? p->time : 0.0f;
}

float Animator::statePosition(int layer) const {
    const LayerPlayback* p = playback(layer);
    if (!p) return 0.0f;
    const AnimatorState& s = controller.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p->state)];
    // The stored time keeps counting whole lengths: 2.5 gives 0.5 for a looping state and 1, the
    // end, for any other.
    return clipPosition(p->time, s.loop);
}

void Animator::evaluate(float dt) {
    ensureBuilt();
    std::vector<std::string> consumed;
    // All layers share one parameter set and one scaled step: a dt of 0.02 at speed 2 advances
    // them by 0.04.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        stepLayer(controller.layers[i], layers_[i], parameters_, dt * speed, consumed);
    // Consumed after every layer had its turn, so one trigger can drive transitions on several layers.
    for (const auto& name : consumed) parameters_.set(name, AnimatorParameterType::Trigger, 0);
    // Sampling comes last so that the pose shows the states chosen in this same frame.
    samplePose();
}

void Animator::bindClips() {
    // Flattens the states of all layers into one clip list. With layers of 2 and 3 states the
    // offsets are 0 and 2, so state 1 of the second layer is clip 3.
    std::vector<const ClipPose::Curves*> clips;
    firstClipOfLayer_.clear();
    for (const auto& layer : controller.layers) {
        firstClipOfLayer_.push_back(static_cast<int>(clips.size()));
        for (const auto& state : layer.states) clips.push_back(&state.curves);
    }
    pose_.bind(gameObject(), clips, describe());
}

void Animator::samplePose() {
    // Binds on the first evaluation, after setController(), and when the number of layers no
    // longer matches the offsets.
    if (!pose_.isBound() || firstClipOfLayer_.size() != controller.layers.size()) bindClips();
    if (pose_.propertyCount() == 0) return;
    pose_.begin();
    for (std::size_t i = 0; i < layers_.size() && i < controller.layers.size(); ++i) {
        const AnimatorLayer& def = controller.layers[i];
        const LayerPlayback& p = layers_[i];
        const int count = static_cast<int>(def.states.size());
        // A layer without a valid current state, such as -1, adds nothing to the pose.
        if (p.state < 0 || p.state >= count) continue;
        // Turns normalised time into clip seconds: 2.5 in a looping 2 s clip is 0.5 * 2 = 1 s, and
        // 2 s when it does not loop.
        auto seconds = [&](int state, float normalized) {
            const AnimatorState& s = def.states[static_cast<std::size_t>(state)];
            return clipPosition(normalized, s.loop) * s.length;
        };
        const int first = firstClipOfLayer_[i];
        if (p.inTransition() && p.next < count) {
            // Progress of the fade: 0.1 s into 0.4 s gives 0.25. A duration of 0 counts as
            // complete, which also avoids the division.
            const float w = p.fadeDuration > 0 ? p.fadeElapsed / p.fadeDuration : 1.0f;
            pose_.layer(first + p.state, seconds(p.state, p.time), first + p.next, seconds(p.next, p.nextTime), w);
        } else {
            pose_.layer(first + p.state, seconds(p.state, p.time));
        }
    }
    pose_.apply();
}

}  // namespace mg
