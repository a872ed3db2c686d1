#pragma once
// Registers the render classes (renderers, lights, cameras, image effects, particles, scene sky) and the scene
// names of their enums. Safe to call more than once.
namespace mg {

void registerRenderTypes();

}  // namespace mg
