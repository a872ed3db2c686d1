#pragma once
// ClipPose: the properties that an animator (or a clip player) drives, bound to the live objects and component
// fields its curves name, and the pose it writes into them each frame.
//
// Every property that any of the owner's clips animates is owned by it: each frame it is set from the clips that
// play, or from its rest value (the value it had when it was bound) when none of them animates it. So a door whose
// "Open" clip moves it and whose "Closed" state has no curves returns to where it was authored.
//
// A frame: begin(), then one layer() per animator layer in order (a later layer overrides what the earlier ones
// set for the properties its clips animate), then apply().
#include "platform/anim/animation_curve.h"
#include "platform/core/ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mg {

class Component;
class GameObject;

class ClipPose {
public:
    using Curves = std::vector<AnimationCurve>;

    ClipPose() = default;
    // A copied owner binds its own objects: a copy starts unbound.
    ClipPose(const ClipPose&) {}
    ClipPose& operator=(const ClipPose&) {
        unbind();
        return *this;
    }

    // Binds the curves of every clip (indexed as given) below `root`. A curve whose object, component or field is
    // missing is skipped with one warning naming `owner` and the curve's address.
    void bind(GameObject& root, const std::vector<const Curves*>& clips, const std::string& owner);
    bool isBound() const { return bound_; }
    void unbind();
    std::size_t propertyCount() const { return slots_.size(); }

    void begin();
    // Clip `from` at `fromSeconds`, blended with weight `weight` (0..1) into clip `to` at `toSeconds`; `to` -1
    // plays `from` alone. A clip index -1 (a state without curves) animates nothing.
    void layer(int from, float fromSeconds, int to = -1, float toSeconds = 0, float weight = 0);
    // Writes the pose; an object or component that is gone meanwhile is left out.
    void apply();

private:
    using Value = std::array<float, 4>;
    struct Slot {
        Ref<GameObject> object;
        CurveTarget target = CurveTarget::Position;
        Ref<Component> component;
        void* address = nullptr;  // the field inside `component`
        CurveValue value = CurveValue::Vec3;
        int channel = -1;
        Value rest{};
    };

    int slotFor(GameObject& object, const AnimationCurve& curve, const std::string& owner);
    Value read(const Slot& slot) const;
    void sampleInto(int clip, float seconds, std::vector<Value>& out, std::vector<std::uint32_t>& marks);

    bool bound_ = false;
    std::vector<const Curves*> clips_;        // borrowed from the owner's definitions, which outlive a binding
    std::vector<std::vector<int>> clipSlots_;  // per clip, per curve: the slot, -1 when unbound
    std::vector<Slot> slots_;
    std::vector<Value> pose_, from_, to_;
    std::vector<std::uint32_t> fromMark_, toMark_;
    std::uint32_t stamp_ = 0;
};

}  // namespace mg
