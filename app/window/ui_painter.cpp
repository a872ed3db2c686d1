/*
 * Collects coloured, textured triangles on the CPU between begin() and end(), then uploads them
 * once and draws them batch by batch. The shape methods all end in addVertex(), which opens a new
 * batch whenever the texture changes, so the order of the calls is the order of painting. Plain
 * shapes use a one-pixel white texture, which lets them share a single shader program with text.
 * create() and end() need a current OpenGL context.
 */
#include "app/window/ui_painter.h"

#include <cstddef>

namespace mg {
namespace {

// Positions from 0 to uScreen become -1 to 1: x = 640 on a screen 1280 wide lands at 0, the
// middle.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vColour * texture(uTexture, vUv); }
)";

}  // namespace

std::unique_ptr<UiPainter> UiPainter::create(std::string& error) {
    std::unique_ptr<UiPainter> p(new UiPainter());
    auto program = buildProgram(kVertex, kFragment, error);
    if (!program) return nullptr;
    p->program_ = std::move(*program);
    p->screen_ = glGetUniformLocation(p->program_.id(), "uScreen");
    p->sampler_ = glGetUniformLocation(p->program_.id(), "uTexture");
    p->vao_ = makeGlVertexArray();
    p->buffer_ = makeGlBuffer();
    glBindVertexArray(p->vao_.id());
    // The buffer must be bound before the attribute pointers are set, because the vertex array
    // records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, p->buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    p->white_ = makeGlTexture();
    // Multiplying by white leaves the vertex colour unchanged, so the fragment shader needs no
    // branch for untextured shapes.
    const unsigned char white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, p->white_.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return p;
}

void UiPainter::begin(Vec2 coordinates, Vec2 viewport) {
    coordinates_ = coordinates;
    viewport_ = viewport;
    vertices_.clear();
    batches_.clear();
}

void UiPainter::addVertex(GLuint texture, const Vertex& v) {
    // Only neighbours are merged: a panel, a text and another panel make three batches, since
    // joining the two panels would change what covers what.
    if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, vertices_.size(), 0});
    vertices_.push_back(v);
    ++batches_.back().count;
}

void UiPainter::add(GLuint texture, std::initializer_list<Vertex> vertices) {
    for (const Vertex& v : vertices) addVertex(texture, v);
}

void UiPainter::fill(const Corners& r, const std::vector<Vec2>& unitTriangles, Color c) {
    if (c.a <= 0.0f) return;
    for (const Vec2& uv : unitTriangles) {
        const Vec2 p = rectPoint(r, uv);
        addVertex(white_.id(), {p.x, p.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
    }
}

void UiPainter::rect(const Corners& r, Color c) {
    // A default ImageFill is not of the Filled type, so this is the two triangles of the whole
    // square, computed once.
    static const std::vector<Vec2> whole = fillTriangles({});
    fill(r, whole, c);
}

void UiPainter::rect(Vec2 min, Vec2 max, Color c) { rect(Corners{min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}, c); }

// The batch keeps just the texture's id, not the image, so the image must stay alive until end()
// has drawn; TextCache::endFrame() therefore belongs after it.
void UiPainter::image(const Corners& w, const TextImage& image, Color c) {
    if (c.a <= 0.0f) return;
    // The image's first row is its top.
    const GLuint t = image.texture.id();
    const Vertex bl{w[0].x, w[0].y, 0, 1, c.r, c.g, c.b, c.a}, tl{w[1].x, w[1].y, 0, 0, c.r, c.g, c.b, c.a};
    const Vertex tr{w[2].x, w[2].y, 1, 0, c.r, c.g, c.b, c.a}, br{w[3].x, w[3].y, 1, 1, c.r, c.g, c.b, c.a};
    add(t, {bl, tl, tr, bl, tr, br});
}

Vec2 UiPainter::text(TextCache& cache, FontFace face, int pixelSize, const std::string& s, Vec2 topLeft, Color colour) {
    const TextImage* img = cache.get(face, pixelSize, s);
    if (!img) return Vec2(0);
    // Y grows upward, so the bottom edge is the top minus the image's height.
    const Vec2 bl(topLeft.x, topLeft.y - img->size.y);
    image(Corners{bl, topLeft, topLeft + Vec2(img->size.x, 0), bl + Vec2(img->size.x, 0)}, *img, colour);
    return img->size;
}

void UiPainter::end() {
    // Reset ahead of the early return, so drawCalls() reports 0 for an empty frame instead of the
    // previous count.
    lastDrawCalls_ = 0;
    if (vertices_.empty()) return;
    glViewport(0, 0, static_cast<GLsizei>(viewport_.x), static_cast<GLsizei>(viewport_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screen_, coordinates_.x, coordinates_.y);
    glUniform1i(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    // The vertices stay in memory after the upload; begin() is what empties the lists for the next
    // frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++lastDrawCalls_;
    }
    glBindVertexArray(0);
}

}  // namespace mg
