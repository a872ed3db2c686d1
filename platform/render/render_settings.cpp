/*
 * Reads and writes a world's sky, which lives in a RenderSettings system that installRender adds.
 * SceneSky passes its authored material through the same setSkybox as game code.
 */
#include "platform/render/render_settings.h"

namespace mg {

RenderSettings& installRender(World& world) {
    // A repeated call returns the system already there, so a sky set earlier survives.
    if (auto* existing = world.system<RenderSettings>()) return *existing;
    return world.addSystem<RenderSettings>();
}

MaterialRef skybox(const World& world) {
    const RenderSettings* settings = world.system<RenderSettings>();
    return settings ? settings->skybox() : MaterialRef{};
}

void setSkybox(World& world, const MaterialRef& material) {
    RenderSettings* settings = world.system<RenderSettings>();
    if (!settings) {
        world.log().error("sky \"" + material.name + "\" not set: the world has no render settings (installRender)");
        return;
    }
    settings->setSkybox(material);
}

void SceneSky::reflect(ClassBuilder<SceneSky>& c) { c.field("skybox", &SceneSky::skybox); }

void SceneSky::onCreated() { setSkybox(world(), skybox); }

}  // namespace mg
