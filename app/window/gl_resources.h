#pragma once
// Owning handles of OpenGL objects and the shader compiler. Shaders are written once for both dialects: OpenGL
// 3.3 core and OpenGL ES 3.0 (the phone build); only the version line and the default precision differ.
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <utility>

namespace mg {

// One OpenGL name with the call that deletes it. Move-only; zero is "none".
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    ~GlHandle() { reset(); }

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

void deleteGlBuffer(GLuint id);
void deleteGlVertexArray(GLuint id);
void deleteGlTexture(GLuint id);
void deleteGlProgram(GLuint id);

using GlBuffer = GlHandle<deleteGlBuffer>;
using GlVertexArray = GlHandle<deleteGlVertexArray>;
using GlTexture = GlHandle<deleteGlTexture>;
using GlProgram = GlHandle<deleteGlProgram>;

GlBuffer makeGlBuffer();
GlVertexArray makeGlVertexArray();
GlTexture makeGlTexture();

// Whether the current context is OpenGL ES.
bool glIsEs();
// Compiles and links; none with `error` set (the driver's log) on failure.
std::optional<GlProgram> buildProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

}  // namespace mg
