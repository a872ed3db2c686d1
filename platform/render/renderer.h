#pragma once
// Renderers: what a scene object looks like. Headless they hold the state the window draws: the mesh, the
// material slots (names of shared materials, see material.h) and the enabled flag. A renderer is visible while
// it is active and enabled.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Renderer : public Component {
public:
    static void reflect(ClassBuilder<Renderer>& c);

    // The shared material of the first slot; null when the renderer has no material.
    Material* material() const;
    // Puts `material` in the first slot (adding the slot when there is none).
    void setMaterial(const MaterialRef& material);
    // Puts `material` in slot `index`; false (with a log line) when there is no such slot.
    bool setMaterial(std::size_t index, const MaterialRef& material);
    bool isVisible() const { return isActiveAndEnabled(); }

    // ---- fields ----
    std::vector<MaterialRef> materials;
};

enum class MeshPrimitive { Box, Sphere, Capsule, Cylinder, Plane, Quad, Custom };

// "box" (or "cube"), "sphere", "capsule", "cylinder", "plane", "quad", in any letter case; any other name is a
// mesh of the content (Custom).
MeshPrimitive meshPrimitive(std::string_view mesh);

class MeshRenderer : public Renderer {
public:
    static void reflect(ClassBuilder<MeshRenderer>& c);
    MeshPrimitive primitive() const { return meshPrimitive(mesh); }

    std::string mesh = "box";  // a primitive or a mesh name
};

// The renderer of a character's body, whose mesh follows its rig.
class SkinnedMeshRenderer : public Renderer {
public:
    static void reflect(ClassBuilder<SkinnedMeshRenderer>& c);

    std::string mesh;
};

}  // namespace mg
