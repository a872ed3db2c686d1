#pragma once
// How field values are read from and written to a scene file: one reader and writer per field kind, working on
// the registry's type-erased field description (platform/core/field_type.h). Types of kind Custom bring their
// own SceneFieldCodec, defined in their own source file.
#include "platform/core/registry.h"
#include "platform/scene/sorted_vector_map.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace mg {

// JSON values whose objects are contiguous arrays sorted by key (see sorted_vector_map.h).
using Json = nlohmann::basic_json<SortedVectorMap>;

const char* jsonTypeName(const Json& j);

struct SceneFieldCodec {
    void (*read)(const Json& j, void* value, FieldContext& ctx);
    Json (*write)(const void* value, FieldContext& ctx);
};

// Reads `j` into the value at `value` of type `type`; throws FieldError (path relative to the value) when it does
// not fit. A list is replaced only when all of its elements fit.
void readFieldValue(const FieldType& type, void* value, const Json& j, FieldContext& ctx);
Json writeFieldValue(const FieldType& type, const void* value, FieldContext& ctx);

// A field of `owner` (the class or struct that declares it).
inline void readField(const FieldInfo& f, void* owner, const Json& j, FieldContext& ctx) {
    readFieldValue(*f.type, f.address(owner), j, ctx);
}
inline Json writeField(const FieldInfo& f, const void* owner, FieldContext& ctx) {
    return writeFieldValue(*f.type, f.address(const_cast<void*>(owner)), ctx);
}

// A plain value of type T, as a field of that type reads and writes it.
template <class T>
void readValue(const Json& j, T& v, FieldContext& ctx) {
    readFieldValue(fieldTypeOf<T>(), &v, j, ctx);
}
template <class T>
void readValue(const Json& j, T& v) {
    NoReferences none;
    readValue(j, v, none);
}
template <class T>
Json writeValue(const T& v, FieldContext& ctx) {
    return writeFieldValue(fieldTypeOf<T>(), &v, ctx);
}

// The pieces custom readers share.
FieldError typeMismatch(const char* wanted, const Json& j);
float readFloat(const Json& j);  // a finite float; FieldError otherwise
// A list of exactly N numbers; `what` shows the form ("[x, y, z]").
template <int N>
std::array<float, N> readFloats(const Json& j, const char* what) {
    if (!j.is_array() || j.size() != N) throw FieldError(std::string("expected ") + what + ", got " + jsonTypeName(j));
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i) {
        try {
            out[static_cast<std::size_t>(i)] = readFloat(j[static_cast<std::size_t>(i)]);
        } catch (const FieldError& e) {
            throw e.within("[" + std::to_string(i) + "]");
        }
    }
    return out;
}
// {"ref": "id"} or null; "" for null.
std::string readRefId(const Json& j);
Json writeRefId(const std::string& id);

}  // namespace mg
