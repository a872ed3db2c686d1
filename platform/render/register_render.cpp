#include "platform/render/register_render.h"

#include "platform/render/camera.h"
#include "platform/render/camera_image_effect.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace mg {

void registerRenderTypes() {
    // Registering again would replace class entries that live components still point to.
    static bool done = false;
    if (done) return;
    done = true;
    auto& lightTypes = EnumNames<LightType>::table();
    lightTypes["Directional"] = static_cast<int>(LightType::Directional);
    lightTypes["Point"] = static_cast<int>(LightType::Point);
    lightTypes["Spot"] = static_cast<int>(LightType::Spot);

    auto& r = Registry::global();
    r.add<Renderer>("Renderer");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.add<Light>("Light");
    r.add<Camera>("Camera");
    r.add<CameraImageEffect>("CameraImageEffect");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<SceneSky>("SceneSky");
}

}  // namespace mg
