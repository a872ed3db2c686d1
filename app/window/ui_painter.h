#pragma once
// Draws 2D triangles in screen pixels (origin bottom-left) over the 3D view: plain colour or a texture tinted by
// a colour, batched in order into as few draw calls as the textures allow.
#include "app/window/gl_resources.h"
#include "app/window/text_cache.h"
#include "app/window/ui_geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

class UiPainter {
public:
    static std::unique_ptr<UiPainter> create(std::string& error);

    // `coordinates`: the size of the screen the positions are given in; it is stretched over `viewport` pixels.
    void begin(Vec2 coordinates, Vec2 viewport);
    // Triangles given in the rectangle's own 0..1 square (see fillTriangles), in a plain colour.
    void fill(const Corners& rect, const std::vector<Vec2>& unitTriangles, Color colour);
    void rect(const Corners& rect, Color colour);
    void rect(Vec2 min, Vec2 max, Color colour);
    // A text image on `where` (its corners), tinted by `colour`.
    void image(const Corners& where, const TextImage& image, Color colour);
    // Text at `topLeft` in pixels; returns its size (zero when nothing was drawn).
    Vec2 text(TextCache& cache, FontFace face, int pixelSize, const std::string& text, Vec2 topLeft, Color colour);
    // Draws what was given since begin().
    void end();

    std::size_t drawCalls() const { return lastDrawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        GLuint texture = 0;
        std::size_t first = 0, count = 0;
    };
    UiPainter() = default;
    void add(GLuint texture, std::initializer_list<Vertex> vertices);
    void addVertex(GLuint texture, const Vertex& v);

    GlProgram program_;
    GLint screen_ = -1, sampler_ = -1;
    GlVertexArray vao_;
    GlBuffer buffer_;
    GlTexture white_;
    Vec2 coordinates_{1, 1}, viewport_{1, 1};
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::size_t lastDrawCalls_ = 0;
};

}  // namespace mg
