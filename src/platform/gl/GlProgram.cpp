#include "platform/gl/GlProgram.h"

#include <vector>

namespace {
GLuint StartCompile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The shader's compile log when it failed to compile, else false.
bool CompileFailure(GLuint s, const char* what, std::string& error) {
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return false;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
    error = std::string(what) + log.data();
    return true;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    // Every status query waits for the driver (in a browser, a round trip to
    // the GPU process), so only the link status is asked for; the shaders'
    // own status is read only to explain a failed link.
    GLuint vs = StartCompile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = StartCompile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok && !CompileFailure(vs, "vertex shader: ", error) && !CompileFailure(fs, "fragment shader: ", error)) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 1 ? len : 1));
        glGetProgramInfoLog(program_, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!ok) {
        glDeleteProgram(program_);
        program_ = 0;
    }
    return ok != 0;
}
