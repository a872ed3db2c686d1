#include "platform/render/material.h"

#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace mg {

Materials& Materials::global() {
    static Materials materials;
    return materials;
}

Material& Materials::define(std::string name, Color color, std::string mainTexture) {
    auto it = byName_.find(name);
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
    Log::info("material \"" + std::string(name) + "\" was not declared; using a plain white one");
    auto owned = std::make_unique<Material>(std::string(name));
    Material& m = *owned;
    byName_.emplace(std::string(name), std::move(owned));
    return m;
}

Material* MaterialRef::get() const { return empty() ? nullptr : &Materials::global().resolve(name); }

Material& MaterialRef::operator*() const {
    if (empty()) throw MissingReference("material (none assigned)");
    return Materials::global().resolve(name);
}

}  // namespace mg
