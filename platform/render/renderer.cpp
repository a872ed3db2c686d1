/*
 * Manages the material slots of renderers and maps mesh names to built-in shapes. Slots hold
 * references that are resolved against the world when material() is called, and the accessors
 * without an index work on slot 0.
 */
#include "platform/render/renderer.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cctype>

namespace mg {

void Renderer::reflect(ClassBuilder<Renderer>& c) { c.field("materials", &Renderer::materials); }

Material* Renderer::material() const { return materials.empty() ? nullptr : materials.front().get(world()); }

void Renderer::setMaterial(const MaterialRef& material) {
    if (materials.empty()) materials.push_back(material);
    else materials.front() = material;
}

bool Renderer::setMaterial(std::size_t index, const MaterialRef& material) {
    // Unlike the overload without an index, this one does not add a slot: with two slots, index 2
    // is refused.
    if (index >= materials.size()) {
        log().error(fmt::format("{}: no material slot {} (it has {}); \"{}\" not set", describe(), index,
                               materials.size(), material.name));
        return false;
    }
    materials[index] = material;
    return true;
}

MeshPrimitive meshPrimitive(std::string_view mesh) {
    std::string lower(mesh);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "box" || lower == "cube") return MeshPrimitive::Box;
    if (lower == "sphere") return MeshPrimitive::Sphere;
    if (lower == "capsule") return MeshPrimitive::Capsule;
    if (lower == "cylinder") return MeshPrimitive::Cylinder;
    if (lower == "plane") return MeshPrimitive::Plane;
    if (lower == "quad") return MeshPrimitive::Quad;
    // Unmatched names, the empty one included, end here without an error, so a misspelt shape
    // becomes Custom.
    return MeshPrimitive::Custom;
}

void MeshRenderer::reflect(ClassBuilder<MeshRenderer>& c) {
    c.inherits<Renderer>().field("mesh", &MeshRenderer::mesh);
}

void SkinnedMeshRenderer::reflect(ClassBuilder<SkinnedMeshRenderer>& c) {
    c.inherits<Renderer>().field("mesh", &SkinnedMeshRenderer::mesh);
}

}  // namespace mg
