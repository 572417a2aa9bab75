/*
 * Turns a pair of GLSL sources into a linked program and owns its GL name until release, rebuild
 * or destruction. Both stages compile first, then link, and the name is stored only once linking
 * succeeds, so a failure at either step leaves the object empty.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {

GLuint compile(GLenum type, const char* source, const char* name) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    // Zero-filled, so it reads as an empty string if the GL writes nothing; a longer log is cut to
    // 2047 characters and the terminator.
    std::array<char, 2048> info{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
    Log::error(std::string("shader ") + name +
               (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + info.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    // Needs the context still current if a program is held; after an earlier release() it makes no
    // GL call.
    release();
}

void GlProgram::release() {
    if (program_ != 0) {
        glDeleteProgram(program_);
        // The GL may hand a deleted name out again, so a remembered binding could be mistaken for
        // the new program's.
        GlState::forget();
        program_ = 0;
    }
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, const char* name) {
    release();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs == 0 || fs == 0) {
        // The GL ignores a zero name, so this frees whichever stage did compile.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does, whether or
    // not it linked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 2048> info{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        Log::error(std::string("shader ") + name + " does not link: " + info.data());
        glDeleteProgram(program);
        GlState::forget();
        return false;
    }
    program_ = program;
    return true;
}

int GlProgram::uniform(const char* name) const {
    // Locations belong to one linked program: look them up again after each build().
    return program_ == 0 ? -1 : glGetUniformLocation(program_, name);
}

}  // namespace engine
