/*
 * Draws a frame's primitives with one instanced call per primitive kind, then the collider lines
 * on top of the same depth buffer. create builds both programs and uploads the fixed meshes once;
 * draw then refills just the instance and line buffers from the frame. A primitive's enum value is
 * its index in both meshes_ and the frame's instance lists, so the two must keep the same order.
 * The attribute locations in the shaders, the pointers set in create and the packing in draw
 * describe one layout and have to change together.
 */
#include "app/window/scene_renderer.h"

#include "app/window/primitive_meshes.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace mg {
namespace {

// Locations 0 to 2 advance per vertex and 3 to 8 per instance. The model matrix arrives as four
// columns because an attribute holds at most a vec4. Normals use the inverse transpose so that
// they stay perpendicular to the surface under uneven scaling.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aChecker;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vChecker;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColour = aColour;
    vChecker = aChecker;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vChecker;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform float uAmbient;
layout(location = 0) out vec4 fragColour;
void main() {
    // The side of the surface that faces the camera is the lit one, whatever the triangles' winding.
    vec3 face = cross(dFdx(vWorld), dFdy(vWorld));
    if (dot(face, uCameraPosition - vWorld) < 0.0) face = -face;
    vec3 n = normalize(vNormal);
    if (dot(n, face) < 0.0) n = -n;
    float cell = mod(floor(vUv.x * 8.0) + floor(vUv.y * 8.0), 2.0);
    vec4 albedo = mix(vColour, vChecker, cell);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = min(vec3(uAmbient) + diffuse * uLightColour, vec3(1.0));
    fragColour = vec4(albedo.rgb * light, albedo.a);
}
)";

// Line points are already in world space, so no model matrix is applied.
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

const char* kLineFragment = R"(
uniform vec4 uColour;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = uColour; }
)";

// 16 + 4 + 4 floats, read as the six vec4 attributes at locations 3 to 8.
constexpr int kInstanceFloats = 24;  // model matrix, colour, checker colour

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    auto mesh = buildProgram(kMeshVertex, kMeshFragment, error);
    if (!mesh) return nullptr;
    // If this build fails, the mesh program is deleted with its optional, and the half-made
    // renderer goes with its unique_ptr.
    auto line = buildProgram(kLineVertex, kLineFragment, error);
    if (!line) return nullptr;
    r->meshProgram_ = std::move(*mesh);
    r->lineProgram_ = std::move(*line);
    const GLuint p = r->meshProgram_.id();
    r->viewProjection_ = glGetUniformLocation(p, "uViewProjection");
    r->cameraPosition_ = glGetUniformLocation(p, "uCameraPosition");
    r->lightDirection_ = glGetUniformLocation(p, "uLightDirection");
    r->lightColour_ = glGetUniformLocation(p, "uLightColour");
    r->ambient_ = glGetUniformLocation(p, "uAmbient");
    r->lineViewProjection_ = glGetUniformLocation(r->lineProgram_.id(), "uViewProjection");
    r->lineColour_ = glGetUniformLocation(r->lineProgram_.id(), "uColour");

    for (std::size_t i = 0; i < kPrimitiveCount; ++i) {
        // The cast relies on the primitive values running from 0 without gaps up to
        // kPrimitiveCount.
        const MeshData data = primitiveMesh(static_cast<MeshPrimitive>(i));
        Mesh& m = r->meshes_[i];
        m.vao = makeGlVertexArray();
        m.vertices = makeGlBuffer();
        m.indices = makeGlBuffer();
        m.instances = makeGlBuffer();
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // Bound before the buffers because the vertex array records the attribute setup that
        // follows.
        glBindVertexArray(m.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // This binding is stored in the vertex array, so draw need not bind the indices again, and
        // it must not be undone while that array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Each attribute pointer captures the array buffer bound when it is set, so the instance
        // buffer has to be bound before the loop. It gets its storage in draw.
        glBindBuffer(GL_ARRAY_BUFFER, m.instances.id());
        const GLsizei istride = kInstanceFloats * sizeof(float);
        for (GLuint a = 0; a < 6; ++a) {
            glEnableVertexAttribArray(3 + a);
            // Offsets step by one vec4, 16 bytes: a = 4 reads the colour at byte 64 into location
            // 7.
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(std::size_t{a} * 4 * sizeof(float)));
            // A divisor of 1 moves to the next value once per instance instead of once per vertex.
            glVertexAttribDivisor(3 + a, 1);
        }
    }
    r->lineVao_ = makeGlVertexArray();
    r->lineBuffer_ = makeGlBuffer();
    glBindVertexArray(r->lineVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, r->lineBuffer_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    // Unbound so that later buffer calls elsewhere cannot alter the line array's setup.
    glBindVertexArray(0);
    return r;
}

void SceneRenderer::draw(const SceneFrame& frame, Vec2 viewport) {
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    // Clearing obeys both the scissor rectangle and the depth mask, so state left by earlier
    // drawing is reset first.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the sky colour.
    if (!frame.camera) return;

    const Mat4 viewProjection = frame.camera->projection * frame.camera->view;
    // The inverse of the view matrix maps the camera's origin to the world, so its fourth column
    // is the camera position.
    const Vec3 cameraPosition = Vec3(glm::inverse(frame.camera->view)[3]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The primitives do not share one winding: box faces wind outward, lathe bands inward. Culling
    // would drop visible surfaces of some of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(meshProgram_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(frame.light.direction));
    glUniform3f(lightColour_, frame.light.colour.r, frame.light.colour.g, frame.light.colour.b);
    glUniform1f(ambient_, frame.light.ambient);
    for (std::size_t i = 0; i < kPrimitiveCount; ++i) {
        const auto& list = frame.instances[i];
        if (list.empty()) continue;
        // The vector is reused for each primitive and frame, so its memory is allocated again only
        // when a list outgrows it.
        staging_.resize(list.size() * kInstanceFloats);
        float* out = staging_.data();
        for (const MeshInstance& inst : list) {
            const float* m = glm::value_ptr(inst.model);
            // glm stores matrices by column, which matches the order in which the vertex shader
            // reassembles the model matrix.
            out = std::copy(m, m + 16, out);
            for (const Color& c : {inst.colour, inst.checker}) {
                *out++ = c.r;
                *out++ = c.g;
                *out++ = c.b;
                *out++ = c.a;
            }
        }
        Mesh& mesh = meshes_[i];
        glBindVertexArray(mesh.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
        // The whole store is specified again, which lets the driver supply fresh memory while
        // earlier draws may still be reading the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    }
    if (!frame.colliderLines.empty()) drawLines(frame.colliderLines, viewProjection);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::drawLines(const std::vector<Vec3>& lines, const Mat4& viewProjection) {
    glUseProgram(lineProgram_.id());
    glUniformMatrix4fv(lineViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(lineColour_, 0.4f, 1.0f, 0.5f, 0.35f);
    glBindVertexArray(lineVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(Vec3)), lines.data(), GL_STREAM_DRAW);
    // Lines are still tested against the scene's depth, and so hidden behind nearer surfaces, but
    // do not write their own. The mask is restored afterwards. Their 0.35 alpha relies on the
    // blending that draw has enabled.
    glDepthMask(GL_FALSE);
    // The count is in points, two for each segment.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    glDepthMask(GL_TRUE);
}

}  // namespace mg
