#pragma once

#include <cstdint>

namespace engine {

// A linked GLSL program. Compile and link errors go to the log with the shader's info log;
// a program that failed has id() 0 and binding it draws nothing.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Needs a current context. Replaces a program built before.
    bool build(const char* vertexSource, const char* fragmentSource, const char* name);
    void release();

    uint32_t id() const { return program_; }
    // -1 when the program has no such active uniform (the GL then ignores sets to it).
    int uniform(const char* name) const;

  private:
    uint32_t program_ = 0;
};

}  // namespace engine
