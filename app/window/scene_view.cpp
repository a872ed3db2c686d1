/*
 * Turns a World into a SceneFrame, a plain description of one picture that holds no OpenGL
 * objects. collectScene settles sky and camera first, then the light, the renderers and, on
 * request, the collider outlines. The camera feeds viewMatrix and projectionMatrix, and renderers
 * pass through instanceOf for their colours. The frame is built afresh on each call.
 */
#include "app/window/scene_view.h"

#include "app/window/name_colour.h"
#include "app/window/primitive_meshes.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_image_effect.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace mg {
namespace {

constexpr Color kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

MeshInstance instanceOf(const Renderer& renderer, const Mat4& model) {
    MeshInstance i;
    i.model = model;
    const Material* m = renderer.material();
    i.colour = m ? m->color : kNoMaterial;
    // Equal colours are the sign for "no texture", so the untextured case copies the colour
    // exactly.
    i.checker = m && !m->mainTexture.empty() ? times(i.colour, nameTint(m->mainTexture)) : i.colour;
    return i;
}

// The drunk view sways the camera slowly about its forward and up axes.
Quat swayed(Quat rotation, double time) {
    const float t = static_cast<float>(time);
    // The sways multiply on the right, so they turn about the camera's own axes, not the world's.
    // The different rates keep the two swings from moving in step.
    return rotation * angleAxis(4.0f * std::sin(t * 0.9f), kWorldUp) * angleAxis(6.0f * std::sin(t * 1.3f), kWorldForward);
}

}  // namespace

std::size_t SceneFrame::instanceCount() const {
    std::size_t n = 0;
    for (const auto& list : instances) n += list.size();
    return n;
}

Mat4 viewMatrix(Vec3 position, Quat rotation) {
    // The pose rotates and then translates, so its inverse moves by -position first and rotates
    // back second. The conjugate equals the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1.0f), -position);
}

Mat4 projectionMatrix(const Camera& camera, float aspect) {
    // Both projections divide by far minus near, so the planes must differ. A near of 0 becomes
    // 0.01; near 0.3 with far 0.1 gives far 1.3.
    const float nearClip = camera.nearClip > 0 ? camera.nearClip : 0.01f;
    const float farClip = camera.farClip > nearClip ? camera.farClip : nearClip + 1.0f;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(camera.fieldOfView() * kDegToRad, aspect, nearClip, farClip);
}

SceneFrame collectScene(const World& world, const SceneOptions& options) {
    SceneFrame frame;
    const Camera* camera = activeCamera(world);
    if (camera) frame.sky = camera->clearColor;
    const MaterialRef sky = skybox(world);
    // A skybox material takes precedence over the clear colour, and counts even when no camera is
    // active.
    if (Materials* materials = materialsIn(world); materials && !sky.empty()) frame.sky = materials->resolve(sky.name).color;
    frame.sky.a = 1.0f;

    if (camera) {
        const GameObject& o = camera->gameObject();
        Quat rotation = o.rotation();
        if (auto* effect = o.getComponent<CameraImageEffect>(); effect && effect->enabled() && effect->drunkView)
            rotation = swayed(rotation, world.time().time);
        frame.camera = CameraView{viewMatrix(o.position(), rotation), projectionMatrix(*camera, options.aspect)};
    }

    for (const Light* light : world.findObjectsOfType<Light>()) {
        if (!light->isOn() || light->type != LightType::Directional) continue;
        frame.light.direction = normalized(light->gameObject().forward());
        frame.light.colour = {light->color.r * light->intensity, light->color.g * light->intensity,
                              light->color.b * light->intensity, 1};
        // The frame has room for one light, so the first match wins; with no match the SceneLight
        // defaults stay.
        break;
    }

    for (const MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->isVisible()) continue;
        frame.instances[static_cast<std::size_t>(r->primitive())].push_back(instanceOf(*r, toMatrix(r->gameObject().worldPose())));
    }
    // A character's body follows a rig the window does not have: a capsule standing on the object's origin.
    const Mat4 body = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.9f, 0)), Vec3(0.6f, 0.9f, 0.6f));
    for (const SkinnedMeshRenderer* r : world.findObjectsOfType<SkinnedMeshRenderer>()) {
        if (!r->isVisible()) continue;
        // The body matrix applies first, in the object's space: a mesh point at y = -1 lands at 0
        // and one at y = 1 lands at 1.8.
        frame.instances[static_cast<std::size_t>(MeshPrimitive::Capsule)].push_back(
            instanceOf(*r, toMatrix(r->gameObject().worldPose()) * body));
    }

    if (options.colliders)
        for (const Collider* c : world.findObjectsOfType<Collider>()) {
            if (!c->isActiveAndEnabled() || c->gameObject().getComponent<Renderer>()) continue;
            const auto lines = colliderWireLines(*c);
            frame.colliderLines.insert(frame.colliderLines.end(), lines.begin(), lines.end());
        }
    return frame;
}

}  // namespace mg
