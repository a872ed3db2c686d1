/*
 * Reduces a world to one 64-bit number by feeding its state, item by item, into a running hash.
 * worldHash visits the objects and sends each component field down one of two routes:
 * hashFieldBinary reads plain types from memory, while hashJson takes the value written by
 * writeField, with PathIds turning references into paths. Both routes must feed identical bytes
 * for the same value, so a change to a tag, a count or the rounding in one has to be made in the
 * other. The order of the calls is part of the result: moving one changes the hash.
 */
#include "platform/scene/world_hash.h"

#include "platform/scene/field_json.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace mg {

namespace {

// Keeps the running hash. Each byte is xored in before the multiplication, so the result depends
// on the order of the bytes as well as on their values.
class Fnv1a {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the bytes as they lie in memory, so hashes compare only between machines of the same
    // byte order.
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    void i64(std::int64_t v) { bytes(&v, sizeof v); }
    void tag(char t) { bytes(&t, 1); }
    // The length goes first to keep neighbouring texts apart: "ab" then "c" must not hash like "a"
    // then "bc".
    void text(std::string_view s) {
        u64(s.size());
        bytes(s.data(), s.size());
    }
    // Writes its own tag, so callers add none. NaN and the infinities have no integer form and get
    // a tag alone. Finite values are scaled and rounded: 1.23456 becomes 12346, and 0.0 and -0.0
    // both become 0.
    void real(double v) {
        if (std::isnan(v)) return tag('n');
        if (std::isinf(v)) return tag(v > 0 ? '+' : '-');
        tag('f');
        i64(static_cast<std::int64_t>(std::llround(v * 1e4)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The rounding of real() for pose values, without a tag; a component that is not finite counts as
// 0.
std::int64_t rounded(float v) { return std::isfinite(v) ? static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1e4)) : 0; }

// Rounds before choosing the sign, so noise around zero cannot decide it: a `w` of -0.00001 rounds
// to 0 and is skipped. With w = 0 and x = -1, `x` decides and all four are negated, giving x = 1.
void hashRotation(Fnv1a& h, const Quat& q) {
    std::int64_t c[4] = {rounded(q.w), rounded(q.x), rounded(q.y), rounded(q.z)};
    // q and -q are the same rotation: take the one whose first non-zero component is positive.
    for (std::int64_t v : c) {
        if (v == 0) continue;
        if (v < 0)
            for (auto& x : c) x = -x;
        break;
    }
    for (std::int64_t v : c) h.i64(v);
}

// Each kind of value starts with its own tag, so integer 1, float 1.0 and text "1" differ. Arrays
// and objects also write their size before their elements, which keeps nested values from running
// into each other: [[1],2] and [[1,2]] give different bytes.
void hashJson(Fnv1a& h, const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: h.tag('0'); break;
        case Json::value_t::boolean: h.tag(j.get<bool>() ? 't' : 'F'); break;
        case Json::value_t::number_integer: h.tag('i'); h.i64(j.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: h.tag('u'); h.u64(j.get<std::uint64_t>()); break;
        case Json::value_t::number_float: h.real(j.get<double>()); break;
        case Json::value_t::string: h.tag('s'); h.text(j.get_ref<const std::string&>()); break;
        case Json::value_t::array:
            h.tag('[');
            h.u64(j.size());
            for (const auto& e : j) hashJson(h, e);
            break;
        case Json::value_t::object:
            h.tag('{');
            h.u64(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) {
                h.text(it.key());
                hashJson(h, it.value());
            }
            break;
        default: h.tag('?'); break;
    }
}

// The plain field types are hashed straight from memory, as the same bytes their JSON form would give (so a
// hash does not depend on which way it was taken); other types go through their JSON form.
enum class FieldEncoding { Json, Bool, Int, Float, Text, Floats2, Floats3, Colour, Rotation };

// Read from the field's type description, which the registry fixed when the class registered: no table to keep.
FieldEncoding encodingOf(const FieldInfo& f) {
    // Without an address function or a type description there is nothing to read directly. Kinds
    // not listed below also go through JSON, so a new kind works before it gets a fast path.
    if (!f.address || !f.type) return FieldEncoding::Json;
    switch (f.type->kind) {
        case FieldKind::Float: return FieldEncoding::Float;
        case FieldKind::Bool: return FieldEncoding::Bool;
        case FieldKind::Int: return FieldEncoding::Int;
        case FieldKind::String: return FieldEncoding::Text;
        case FieldKind::Vec2: return FieldEncoding::Floats2;
        case FieldKind::Vec3: return FieldEncoding::Floats3;
        case FieldKind::Color: return FieldEncoding::Colour;
        case FieldKind::Rotation: return FieldEncoding::Rotation;
        default: return FieldEncoding::Json;
    }
}

// Feeds the same bytes as hashJson does for an array of `n` floats: the tag, the count as u64,
// then each element through real().
void hashFloats(Fnv1a& h, const float* v, std::size_t n) {
    h.tag('[');
    h.u64(n);
    for (std::size_t i = 0; i < n; ++i) h.real(static_cast<double>(v[i]));
}

// False when the field has no plain encoding and must be hashed through JSON.
bool hashFieldBinary(Fnv1a& h, const FieldInfo& f, FieldEncoding encoding, void* owner) {
    // Each cast relies on `encoding` having come from encodingOf for this same field; another
    // value would read the memory as the wrong type. The Json case returns before feeding
    // anything, so the caller can fall back without hashing part of the field twice.
    switch (encoding) {
        case FieldEncoding::Json: return false;
        case FieldEncoding::Bool: h.tag(*static_cast<const bool*>(f.address(owner)) ? 't' : 'F'); return true;
        case FieldEncoding::Int:
            h.tag('i');
            h.i64(*static_cast<const int*>(f.address(owner)));
            return true;
        case FieldEncoding::Float: h.real(static_cast<double>(*static_cast<const float*>(f.address(owner)))); return true;
        case FieldEncoding::Text:
            h.tag('s');
            h.text(*static_cast<const std::string*>(f.address(owner)));
            return true;
        case FieldEncoding::Floats2: {
            const auto& v = *static_cast<const Vec2*>(f.address(owner));
            const float a[2] = {v.x, v.y};
            hashFloats(h, a, 2);
            return true;
        }
        case FieldEncoding::Floats3: {
            const auto& v = *static_cast<const Vec3*>(f.address(owner));
            const float a[3] = {v.x, v.y, v.z};
            hashFloats(h, a, 3);
            return true;
        }
        case FieldEncoding::Colour: {
            const auto& c = *static_cast<const Color*>(f.address(owner));
            const float a[4] = {c.r, c.g, c.b, c.a};
            hashFloats(h, a, 4);
            return true;
        }
        case FieldEncoding::Rotation: {
            const auto& q = *static_cast<const Quat*>(f.address(owner));
            const float a[4] = {q.x, q.y, q.z, q.w};
            hashFloats(h, a, 4);
            return true;
        }
    }
    // Reached only by a value outside the enum, since each named case returns.
    return false;
}

// References are written as paths with sibling indices, which are the same in two runs that reach the same state.
class PathIds : public FieldContext {
public:
    // Hashing only writes fields and never resolves an id, so both lookups find nothing.
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    // Climbs from the object to its root and puts each step in front: "Child#2" first, then
    // "Root#0/Child#2". The sibling index separates siblings of the same name. A null object gives
    // an empty text.
    std::string idOf(const GameObject* object) override {
        std::string path;
        for (const GameObject* o = object; o; o = o->parent()) {
            std::string step = o->name() + "#" + std::to_string(o->siblingIndex());
            path = path.empty() ? step : step + "/" + path;
        }
        return path;
    }
    // The index is the component's position on its object, which tells two components of one class
    // apart. Unlike the object overload, this one needs a non-null pointer.
    std::string idOf(const Component* component) override {
        const GameObject& o = component->gameObject();
        std::size_t index = 0;
        for (; index < o.components().size(); ++index)
            if (o.components()[index].get() == component) break;
        return idOf(&o) + ":" + std::to_string(index);
    }
};

}  // namespace

std::uint64_t worldHash(const World& world, HashEncoding encoding) {
    const bool binary = encoding == HashEncoding::Binary;
    Fnv1a h;
    PathIds ids;
    world.visit([&](GameObject& o) {
        h.tag('O');
        h.text(o.name());
        h.text(o.tag());
        h.i64(o.layer());
        h.tag(o.activeSelf() ? '1' : '0');
        const Pose& p = o.localPose();
        for (int i = 0; i < 3; ++i) h.i64(rounded(p.position[i]));
        hashRotation(h, p.rotation);
        for (int i = 0; i < 3; ++i) h.i64(rounded(p.scale[i]));
        // The visit yields a flat sequence, so the child count carries the tree's shape: a parent
        // with one child feeds 1 and 0, two childless roots feed 0 and 0.
        h.u64(o.childCount());
        h.u64(o.components().size());
        for (const auto& c : o.components()) {
            h.tag('C');
            h.text(c->className());
            h.tag(c->enabled() ? '1' : '0');
            const ClassInfo& info = c->classInfo();
            for (const FieldInfo& f : info.fields) {
                // Fields without an owner function are left out under both encodings, so they
                // cannot make the two differ.
                if (!f.ownerOf) continue;
                h.text(f.name);
                // `ownerOf` takes a mutable component, hence the cast; the owner is only read
                // here.
                void* owner = f.ownerOf(const_cast<Component*>(c.get()));
                // The JSON route runs when it was asked for, or when the binary one returned false
                // without having fed anything.
                if (!binary || !hashFieldBinary(h, f, encodingOf(f), owner)) hashJson(h, writeField(f, owner, ids));
            }
        }
        return true;
    });
    const TimeState& t = world.time();
    h.tag('T');
    h.real(t.time);
    h.i64(t.frameCount);
    h.real(t.timeScale);
    h.text(world.activeSceneName());
    return h.value();
}

}  // namespace mg
