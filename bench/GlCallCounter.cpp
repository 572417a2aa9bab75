// Counts the GL calls the engine makes: every GL function the engine calls is defined here
// again, in the benchmark program itself, so the engine's calls bind to these; each one counts
// and hands over to the GLES library's own (looked up once). Only the benchmark
// that wants the count links this file. A GL function the engine starts to use goes here too,
// or its calls go uncounted.
#include "bench/GlCallCounter.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>

namespace {
// Keeps one running total that the wrappers below share: a GL call from this program enters its
// wrapper, adds one here, then goes on to the driver's function with the same arguments, and the
// driver's result comes back unchanged. The first call to a wrapper also finds the driver's entry
// point by name and keeps it for later calls. Nothing sets the total back to zero, so a reader
// works with differences between two readings. The increment has no lock and is not atomic, so the
// total is exact as long as GL is called from one thread at a time.
uint64_t calls = 0;

// The GLES library the engine links otherwise (the linker leaves it out of this program, which
// defines every function the engine calls); RTLD_NEXT could land in another library's
// same-named entry point.
void* driverLibrary() {
    // A function-local static is initialised on the first call, so the library is opened once,
    // when the first wrapper needs it, and not during program start. RTLD_LOCAL keeps its symbols
    // out of the global lookup, so they are reached through this handle and do not compete with
    // the wrappers of the same names.
    static void* library = dlopen("libGLESv2.so.2", RTLD_LAZY | RTLD_LOCAL);
    // The handle is never closed: the wrappers keep raw function pointers into the library for the
    // rest of the run, and a dlclose could unmap the code they point to.
    return library;
}

// F is the full function pointer type and appears only in the result, so it cannot be deduced and
// the caller has to spell it out. For glClear it is a pointer to a function taking one GLbitfield
// and returning void, with the GL_APIENTRY calling convention.
template <typename F>
F real(const char* name) {
    // Looking the name up through the library's handle, and not through the program's global
    // scope, is what keeps a wrapper from finding itself: a global lookup of glClear could return
    // the wrapper above it and recurse without end. dlsym returns an untyped pointer, so nothing
    // checks the cast; a wrong F would pass arguments the driver reads differently.
    return reinterpret_cast<F>(dlsym(driverLibrary(), name));
}
}  // namespace

// The total covers this whole program, including GL calls a benchmark makes itself, so the caller
// has to take its own out. BM_GlHomeScreenFrame calls glFinish once an iteration: with 100
// iterations of 250 engine calls the difference is 25,100, less 100 for glFinish is 25,000, which
// gives 250 calls a frame.
uint64_t GlCallCounter::count() {
    // Reading the total makes no GL call, so taking a reading does not change what is being
    // measured.
    return calls;
}

// clang-format off
#define COUNTED(ret, name, params, args)                                    \
    extern "C" GL_APICALL ret GL_APIENTRY name params {                     \
        ++calls;                                                            \
        static const auto driver = real<ret(GL_APIENTRY*) params>(#name);  \
        return driver args;                                                 \
    }

// Each line expands to one extern "C" function, whose unmangled name is what lets the engine's
// calls link to it. The parameter list keeps its parentheses because it is used twice, for the
// function itself and for the driver's pointer type; the argument list keeps them so its commas do
// not split the macro's arguments, and it becomes the call when placed after the pointer. Types
// must agree with the declarations in gl3.h, or the compiler reports a conflict. The count is of
// calls, not objects: glGenBuffers with n = 3 adds one.
COUNTED(void, glActiveTexture, (GLenum texture), (texture))
COUNTED(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
COUNTED(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
COUNTED(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
COUNTED(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
COUNTED(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
COUNTED(void, glBindVertexArray, (GLuint array), (array))
COUNTED(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
COUNTED(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha), (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
COUNTED(void, glBlitFramebuffer, (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter), (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))
COUNTED(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage))
COUNTED(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void *data), (target, offset, size, data))
COUNTED(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
COUNTED(void, glClear, (GLbitfield mask), (mask))
COUNTED(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
COUNTED(void, glClearDepthf, (GLfloat d), (d))
COUNTED(GLenum, glClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout), (sync, flags, timeout))
COUNTED(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha))
COUNTED(void, glCompileShader, (GLuint shader), (shader))
COUNTED(GLuint, glCreateProgram, (), ())
COUNTED(GLuint, glCreateShader, (GLenum type), (type))
COUNTED(void, glCullFace, (GLenum mode), (mode))
COUNTED(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers))
COUNTED(void, glDeleteFramebuffers, (GLsizei n, const GLuint *framebuffers), (n, framebuffers))
COUNTED(void, glDeleteProgram, (GLuint program), (program))
COUNTED(void, glDeleteRenderbuffers, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers))
COUNTED(void, glDeleteShader, (GLuint shader), (shader))
COUNTED(void, glDeleteSync, (GLsync sync), (sync))
COUNTED(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures))
COUNTED(void, glDeleteVertexArrays, (GLsizei n, const GLuint *arrays), (n, arrays))
COUNTED(void, glDepthFunc, (GLenum func), (func))
COUNTED(void, glDepthMask, (GLboolean flag), (flag))
COUNTED(void, glDisable, (GLenum cap), (cap))
COUNTED(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
COUNTED(void, glDrawBuffers, (GLsizei n, const GLenum *bufs), (n, bufs))
COUNTED(void, glDrawElementsInstanced, (GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instancecount), (mode, count, type, indices, instancecount))
COUNTED(void, glEnable, (GLenum cap), (cap))
COUNTED(void, glEnableVertexAttribArray, (GLuint index), (index))
COUNTED(GLsync, glFenceSync, (GLenum condition, GLbitfield flags), (condition, flags))
COUNTED(void, glFinish, (), ())
COUNTED(void, glFlush, (), ())
COUNTED(void, glFramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer))
COUNTED(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level))
COUNTED(void, glFrontFace, (GLenum mode), (mode))
COUNTED(void, glGenBuffers, (GLsizei n, GLuint *buffers), (n, buffers))
COUNTED(void, glGenFramebuffers, (GLsizei n, GLuint *framebuffers), (n, framebuffers))
COUNTED(void, glGenRenderbuffers, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers))
COUNTED(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures))
COUNTED(void, glGenVertexArrays, (GLsizei n, GLuint *arrays), (n, arrays))
COUNTED(GLenum, glGetError, (), ())
COUNTED(void, glGetIntegerv, (GLenum pname, GLint *data), (pname, data))
COUNTED(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (program, bufSize, length, infoLog))
COUNTED(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params))
COUNTED(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (shader, bufSize, length, infoLog))
COUNTED(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint *params), (shader, pname, params))
COUNTED(const GLubyte *, glGetString, (GLenum name), (name))
COUNTED(GLint, glGetUniformLocation, (GLuint program, const GLchar *name), (program, name))
COUNTED(void, glLinkProgram, (GLuint program), (program))
COUNTED(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
COUNTED(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
COUNTED(void, glReadBuffer, (GLenum src), (src))
COUNTED(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels), (x, y, width, height, format, type, pixels))
COUNTED(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height))
COUNTED(void, glRenderbufferStorageMultisample, (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height), (target, samples, internalformat, width, height))
COUNTED(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
COUNTED(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length), (shader, count, string, length))
COUNTED(void, glTexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels), (target, level, internalformat, width, height, border, format, type, pixels))
COUNTED(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
COUNTED(void, glTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels))
COUNTED(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
COUNTED(void, glUniform1i, (GLint location, GLint v0), (location, v0))
COUNTED(void, glUniform1iv, (GLint location, GLsizei count, const GLint *value), (location, count, value))
COUNTED(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
COUNTED(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
COUNTED(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
COUNTED(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
COUNTED(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
COUNTED(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value))
COUNTED(void, glUseProgram, (GLuint program), (program))
COUNTED(void, glVertexAttribDivisor, (GLuint index, GLuint divisor), (index, divisor))
COUNTED(void, glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer), (index, size, type, normalized, stride, pointer))
COUNTED(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
// clang-format on
