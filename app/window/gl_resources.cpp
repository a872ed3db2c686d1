/*
 * Turns shader text into a linked program and wraps new GL names in move-only owners. buildProgram
 * puts each stage through compile and gives up at the first failure, with the driver's log, read
 * by infoLog, left in error. The stage objects are deleted on each path, so a successful build
 * leaves just the program, owned by the returned handle. These calls need a current GL context,
 * and so do the handles' destructors.
 */
#include "app/window/gl_resources.h"

#include <vector>

namespace mg {

void deleteGlBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void deleteGlVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void deleteGlTexture(GLuint id) { glDeleteTextures(1, &id); }
void deleteGlProgram(GLuint id) { glDeleteProgram(id); }

GlBuffer makeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlVertexArray makeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

GlTexture makeGlTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

bool glIsEs() { return !epoxy_is_desktop_gl(); }

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // A driver may report length 0 when there is no log; one zeroed char keeps text.data() a valid
    // empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* body, std::string& error) {
    // GLSL wants #version ahead of any other code, so the header is the first source and a body
    // must not bring its own.
    const char* header = glIsEs() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const char* sources[] = {header, body};
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<GlProgram> buildProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return std::nullopt;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return std::nullopt;
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.id(), vs);
    glAttachShader(program.id(), fs);
    glLinkProgram(program.id());
    // An attached shader is only marked for deletion here and goes when the program does, so
    // success and a failed link share this cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link: " + infoLog(program.id(), true);
        return std::nullopt;
    }
    return program;
}

}  // namespace mg
