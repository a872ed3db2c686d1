/*
 * Samples animation curves, blends them into one pose and writes that pose to live objects.
 * Binding resolves each curve to a slot index; the pose, the two sample buffers and their marks
 * all run parallel to the slots. Each frame the pose restarts from the rest values, every layer
 * call blends up to two clips over what the pose already holds, and apply writes the outcome.
 * Marks carrying the current stamp show which slots a clip touched in this layer call, so stale
 * samples can stay in the buffers.
 */
#include "platform/anim/clip_pose.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/math/mathf.h"

#include <algorithm>

namespace mg {

namespace {

bool stepsOnly(CurveValue v) { return v == CurveValue::Bool; }

// A Value holds a rotation as x, y, z, w, while this constructor takes w first.
Quat toQuat(const std::array<float, 4>& a) { return Quat(a[3], a[0], a[1], a[2]); }

}  // namespace

void ClipPose::unbind() {
    bound_ = false;
    clips_.clear();
    clipSlots_.clear();
    slots_.clear();
    pose_.clear();
    from_.clear();
    to_.clear();
    fromMark_.clear();
    toMark_.clear();
}

void ClipPose::bind(GameObject& root, const std::vector<const Curves*>& clips, const std::string& owner) {
    unbind();
    clips_ = clips;
    for (const Curves* curves : clips_) {
        std::vector<int> slots;
        if (curves)
            for (const AnimationCurve& c : *curves) slots.push_back(slotFor(root, c, owner));
        // A null clip still gets an empty list, which keeps clipSlots_ indexed like clips_.
        clipSlots_.push_back(std::move(slots));
    }
    pose_.resize(slots_.size());
    from_.resize(slots_.size());
    to_.resize(slots_.size());
    // layer raises stamp_ before it samples, so the first stamp after a bind does not match these
    // zeros and nothing counts as sampled yet.
    fromMark_.assign(slots_.size(), 0);
    toMark_.assign(slots_.size(), 0);
    bound_ = true;
}

// Finds or adds the slot of the property that a curve drives. The -1 of an unresolved curve is
// stored by bind as well, because sampleInto pairs curves and slots by position.
int ClipPose::slotFor(GameObject& root, const AnimationCurve& curve, const std::string& owner) {
    GameObject* object = curve.path.empty() ? &root : root.findChild(curve.path);
    if (!object) {
        root.world().log().warning(fmt::format("{}: curve {}: no object \"{}\" below {}; it animates nothing", owner, curve.address(),
                                 curve.path, root.name()));
        return -1;
    }
    Slot s;
    s.object = object;
    s.target = curve.target;
    s.value = curve.target == CurveTarget::Rotation ? CurveValue::Quaternion : curve.value;
    s.channel = curve.channel;
    if (curve.target == CurveTarget::Field) {
        const ClassInfo* cls = Registry::global().find(curve.component);
        const FieldInfo* field = cls ? cls->field(curve.field) : nullptr;
        Component* found = nullptr;
        if (field)
            for (const auto& c : object->components())
                if (c->classInfo().isA(*cls)) {
                    // The first matching component in the object's order is the one animated;
                    // later ones of the same class are left alone.
                    found = c.get();
                    break;
                }
        // A found component implies a non-null field, since the search runs only under that check;
        // this is why field can be dereferenced here.
        if (!found || !field->address) {
            root.world().log().warning(fmt::format("{}: curve {}: {} has no {}; it animates nothing", owner, curve.address(),
                                     object->name(), curve.component));
            return -1;
        }
        s.component = found;
        // This raw pointer leads into the component and is valid only while that lives, so read
        // and apply check the component Ref before using it.
        s.address = field->address(field->ownerOf ? field->ownerOf(found) : found);
    }
    // One slot per property, however many clips animate it.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& o = slots_[i];
        // The address stands for the component and field together, and is null for the other
        // targets. The channel counts too: curves on channels 0 and 1 of one field get two slots
        // with the same address.
        if (o.object.id() == s.object.id() && o.target == s.target && o.address == s.address && o.channel == s.channel)
            return static_cast<int>(i);
    }
    // Taken from the live object, so the rest value is whatever the property holds at bind time.
    // Binding again while a clip has moved a door by 2 units would record the moved position as
    // rest.
    s.rest = read(s);
    slots_.push_back(s);
    return static_cast<int>(slots_.size()) - 1;
}

ClipPose::Value ClipPose::read(const Slot& s) const {
    Value v{};
    const GameObject* o = s.object.get();
    if (!o) return v;
    switch (s.target) {
        case CurveTarget::Position: {
            const Vec3 p = o->localPosition();
            return {p.x, p.y, p.z, 0};
        }
        case CurveTarget::Scale: {
            const Vec3 p = o->localScale();
            return {p.x, p.y, p.z, 0};
        }
        case CurveTarget::Rotation: {
            const Quat q = o->localRotation();
            return {q.x, q.y, q.z, q.w};
        }
        case CurveTarget::Active:
            v[0] = o->activeSelf() ? 1.0f : 0.0f;
            return v;
        case CurveTarget::Field:
            if (!s.component.get()) return v;
            // A negative channel means element 0 here and in apply alike, so a slot writes back to
            // the element it was read from.
            if (s.value == CurveValue::Bool) v[0] = *static_cast<const bool*>(s.address) ? 1.0f : 0.0f;
            else v[0] = static_cast<const float*>(s.address)[s.channel < 0 ? 0 : s.channel];
            return v;
    }
    return v;
}

void ClipPose::begin() {
    for (std::size_t i = 0; i < slots_.size(); ++i) pose_[i] = slots_[i].rest;
}

// An index out of range or a null clip returns before marking anything, which layer then sees as a
// clip that animates nothing. If two curves of a clip share a slot, the later one wins.
void ClipPose::sampleInto(int clip, float seconds, std::vector<Value>& out, std::vector<std::uint32_t>& marks) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size() || !clips_[static_cast<std::size_t>(clip)]) return;
    const Curves& curves = *clips_[static_cast<std::size_t>(clip)];
    const std::vector<int>& slots = clipSlots_[static_cast<std::size_t>(clip)];
    // The slot lists date from bind while the curves are borrowed, so both sizes bound the loop.
    for (std::size_t i = 0; i < curves.size() && i < slots.size(); ++i) {
        if (slots[i] < 0) continue;
        const auto slot = static_cast<std::size_t>(slots[i]);
        out[slot] = sampleCurve(curves[i], seconds);
        marks[slot] = stamp_;
    }
}

void ClipPose::layer(int from, float fromSeconds, int to, float toSeconds, float weight) {
    if (slots_.empty()) return;
    // One new stamp per call makes the marks of earlier layers and frames stale at once, without
    // clearing the arrays.
    ++stamp_;
    sampleInto(from, fromSeconds, from_, fromMark_);
    if (to < 0) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (fromMark_[i] == stamp_) pose_[i] = from_[i];
        return;
    }
    sampleInto(to, toSeconds, to_, toMark_);
    const float w = std::clamp(weight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const bool hasFrom = fromMark_[i] == stamp_, hasTo = toMark_[i] == stamp_;
        if (!hasFrom && !hasTo) continue;
        // A property that only one side animates blends with what the layers below (or its rest value) give.
        const Value& a = hasFrom ? from_[i] : pose_[i];
        const Value& b = hasTo ? to_[i] : pose_[i];
        const Slot& s = slots_[i];
        Value out{};
        if (s.target == CurveTarget::Rotation) {
            const Quat q = slerp(toQuat(a), toQuat(b), w);
            out = {q.x, q.y, q.z, q.w};
        } else if (stepsOnly(s.value)) {
            // A bool has no value in between: at weight 0.49 the source side still holds, from 0.5
            // on the destination does.
            out = w >= 0.5f ? b : a;
        } else {
            // With a = 2, b = 6 and w = 0.25 the result is 2 + 4 * 0.25 = 3. If only the
            // destination animates the slot, a is the pose so far, so the property fades in from
            // there.
            for (std::size_t k = 0; k < 4; ++k) out[k] = a[k] + (b[k] - a[k]) * w;
        }
        pose_[i] = out;
    }
}

void ClipPose::apply() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        GameObject* o = s.object.get();
        if (!o) continue;
        const Value& v = pose_[i];
        switch (s.target) {
            case CurveTarget::Position:
                // The setter runs only when the value differs, so a resting object is not written
                // again each frame; rotations are set without such a test.
                if (o->localPosition() != Vec3(v[0], v[1], v[2])) o->setLocalPosition(Vec3(v[0], v[1], v[2]));
                break;
            case CurveTarget::Scale:
                if (o->localScale() != Vec3(v[0], v[1], v[2])) o->setLocalScale(Vec3(v[0], v[1], v[2]));
                break;
            case CurveTarget::Rotation:
                o->setLocalRotation(toQuat(v));
                break;
            case CurveTarget::Active:
                // The pose holds the flag as a float, so 0.5 and above counts as active, the same
                // limit that bool fields use below.
                if (o->activeSelf() != (v[0] >= 0.5f)) o->setActive(v[0] >= 0.5f);
                break;
            case CurveTarget::Field:
                if (!s.component.get()) break;
                if (s.value == CurveValue::Bool) *static_cast<bool*>(s.address) = v[0] >= 0.5f;
                else static_cast<float*>(s.address)[s.channel < 0 ? 0 : s.channel] = v[0];
                break;
        }
    }
}

}  // namespace mg
