#pragma once
// Materials are shared assets known by name, kept by the world (materialsOf): a renderer's material is the asset
// itself, not a private copy, so changing a material (its colour, its main texture) changes it for every renderer
// of the world that uses it, and the change lasts across scene loads until the world ends. Textures are known by
// name only.
#include "platform/core/field_type.h"
#include "platform/core/world.h"
#include "platform/math/types.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace mg {

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Color color{1, 1, 1, 1};
    std::string mainTexture;  // texture name; empty: none

private:
    std::string name_;
};

class Materials : public WorldSystem {
public:
    explicit Materials(World& world) : world_(world) {}

    // Declares a material (content does this when it loads), or updates the one of that name.
    Material& define(std::string name, Color color = Color{1, 1, 1, 1}, std::string mainTexture = {});
    Material* find(std::string_view name);
    // The material of that name; one that was never declared is made plain white on first use (logged once),
    // so every user of the name still shares one asset.
    Material& resolve(std::string_view name);
    std::size_t size() const { return byName_.size(); }
    // Forgets every material. References by name resolve afresh afterwards.
    void clear() { byName_.clear(); }

private:
    World& world_;  // its log notes the names used before they were declared
    std::map<std::string, std::unique_ptr<Material>, std::less<>> byName_;
};

// A material field or slot: the name of a shared material. In a scene: "Shirt", or null for none.
// The world's materials; added the first time they are asked for.
Materials& materialsOf(World& world);
// The same for a reader: null when the world keeps no materials yet.
Materials* materialsIn(const World& world);

struct MaterialRef {
    std::string name;

    MaterialRef() = default;
    MaterialRef(std::string materialName) : name(std::move(materialName)) {}
    MaterialRef(const char* materialName) : name(materialName) {}

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !empty(); }
    // The asset of `world`; null when the reference is empty.
    Material* get(World& world) const;
    // As get(), but an empty reference throws MissingReference (caught and logged by the engine).
    Material& in(World& world) const;
    friend bool operator==(const MaterialRef&, const MaterialRef&) = default;
};

template <>
struct FieldTraits<MaterialRef> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static const char* typeName() { return "material"; }
    static const SceneFieldCodec& sceneCodec();  // a material's name, or null
    static void remap(void*, const RefRemap&) {}
};

}  // namespace mg
