#pragma once
// The look of a world that no single object owns: the sky. It belongs to the loaded scene: a scene load puts
// back the new scene's own sky (set by its SceneSky component, or none), and game code may change it meanwhile.
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/render/material.h"

namespace mg {

class RenderSettings : public WorldSystem {
public:
    const MaterialRef& skybox() const { return skybox_; }
    void setSkybox(MaterialRef material) { skybox_ = std::move(material); }
    void onSceneChanged() override { skybox_ = {}; }

private:
    MaterialRef skybox_;
};

// Adds the world's render settings (install before the first frame).
RenderSettings& installRender(World& world);

// The sky of `world`; none when the render settings are not installed.
MaterialRef skybox(const World& world);
// Makes `material` the sky of `world` (logged as an error when the render settings are not installed).
void setSkybox(World& world, const MaterialRef& material);

// Authored in a scene: the sky the scene starts with, set when its object is created.
class SceneSky : public Component {
public:
    static void reflect(ClassBuilder<SceneSky>& c);
    void onCreated() override;

    MaterialRef skybox;
};

}  // namespace mg
