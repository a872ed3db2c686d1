/*
 * Keeps one Material per name in each world and turns MaterialRef names into those shared assets.
 * A reference holds only the name, in memory as in a scene, and looks the asset up at each get()
 * or in(). That lookup can add the Materials system to the world and a plain white material to it.
 */
#include "platform/render/material.h"

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/scene/field_json.h"

namespace mg {

const SceneFieldCodec& FieldTraits<MaterialRef>::sceneCodec() {
    static const SceneFieldCodec codec{
        [](const Json& j, void* v, FieldContext&) {
            auto& material = *static_cast<MaterialRef*>(v);
            if (j.is_null()) material = MaterialRef{};
            else if (j.is_string()) material = MaterialRef{j.get<std::string>()};
            else throw typeMismatch("a material name or null", j);
        },
        [](const void* v, FieldContext&) -> Json {
            const auto& material = *static_cast<const MaterialRef*>(v);
            return material.empty() ? Json() : Json(material.name);
        }};
    return codec;
}

Materials& materialsOf(World& world) {
    if (Materials* materials = world.system<Materials>()) return *materials;
    return world.addSystem<Materials>(world);
}

Materials* materialsIn(const World& world) { return world.system<Materials>(); }

Material& Materials::define(std::string name, Color color, std::string mainTexture) {
    auto it = byName_.find(name);
    // An existing entry is updated in place, so Material references handed out earlier stay valid
    // and show the new values. Colour and texture are both overwritten, with the defaults where
    // the caller gives none.
    if (it == byName_.end()) it = byName_.emplace(name, std::make_unique<Material>(name)).first;
    it->second->color = color;
    it->second->mainTexture = std::move(mainTexture);
    return *it->second;
}

Material* Materials::find(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

Material& Materials::resolve(std::string_view name) {
    if (Material* m = find(name)) return *m;
    world_.log().info("material \"" + std::string(name) + "\" was not declared; using a plain white one");
    auto owned = std::make_unique<Material>(std::string(name));
    // Taken before the move empties `owned`; the Material itself stays at the same heap address
    // when the map takes ownership.
    Material& m = *owned;
    byName_.emplace(std::string(name), std::move(owned));
    return m;
}

Material* MaterialRef::get(World& world) const { return empty() ? nullptr : &materialsOf(world).resolve(name); }

Material& MaterialRef::in(World& world) const {
    if (empty()) throw MissingReference("material (none assigned)");
    return materialsOf(world).resolve(name);
}

}  // namespace mg
