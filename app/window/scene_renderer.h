#pragma once
// Draws a SceneFrame with OpenGL: the sky as the clear colour, every primitive's instances in one instanced draw
// each, lit by the directional light (Lambert with an ambient share), textured materials as a checker, and the
// collider outlines as faint lines.
#include "app/window/gl_resources.h"
#include "app/window/scene_view.h"

#include <array>
#include <memory>
#include <string>

namespace mg {

class SceneRenderer {
public:
    // Needs a current OpenGL context; null with `error` set when the shaders do not build.
    static std::unique_ptr<SceneRenderer> create(std::string& error);

    // Clears the viewport (pixels) to the sky and draws the frame into it.
    void draw(const SceneFrame& frame, Vec2 viewport);

private:
    SceneRenderer() = default;
    struct Mesh {
        GlVertexArray vao;
        GlBuffer vertices, indices, instances;
        GLsizei indexCount = 0;
    };
    void drawLines(const std::vector<Vec3>& lines, const Mat4& viewProjection);

    GlProgram meshProgram_, lineProgram_;
    GLint viewProjection_ = -1, cameraPosition_ = -1, lightDirection_ = -1, lightColour_ = -1, ambient_ = -1;
    GLint lineViewProjection_ = -1, lineColour_ = -1;
    std::array<Mesh, kPrimitiveCount> meshes_;
    GlVertexArray lineVao_;
    GlBuffer lineBuffer_;
    std::vector<float> staging_;
};

}  // namespace mg
