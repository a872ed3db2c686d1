/*
 * Puts the render component classes into the global registry as one module named "render". The
 * registrations sit in a callback handed to registerModule, with Renderer ahead of the two mesh
 * renderers whose reflect() inherits its fields.
 */
#include "platform/render/register_render.h"

#include "platform/render/camera.h"
#include "platform/render/camera_image_effect.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/core/registry.h"

namespace mg {

void registerRenderTypes() {
    Registry::global().registerModule("render", [](Registry& r) {
        // Registering again would replace class entries that live components still point to.
        MG_REGISTER(r, Renderer);
        MG_REGISTER(r, MeshRenderer);
        MG_REGISTER(r, SkinnedMeshRenderer);
        MG_REGISTER(r, Light);
        MG_REGISTER(r, Camera);
        MG_REGISTER(r, CameraImageEffect);
        MG_REGISTER(r, ParticleSystem);
        MG_REGISTER(r, SceneSky);
    });
}

}  // namespace mg
