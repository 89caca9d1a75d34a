#pragma once
#include <string>

#include "common/Color.h"
#include "common/Mat4.h"
#include "common/Vec3.h"
#include "platform/gl/GlApi.h"

// A linked GLSL program with uniform lookup by name (looked up once per
// name and cached by the caller's static locals or fields).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and fills `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    static void Set(GLint loc, float v) { glUniform1f(loc, v); }
    static void Set(GLint loc, int v) { glUniform1i(loc, v); }
    static void Set(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
    static void Set(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
    static void Set(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]); }

private:
    GLuint program_ = 0;
};
