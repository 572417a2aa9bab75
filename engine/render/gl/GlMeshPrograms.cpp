/*
 * Maps a key to one slot of a fixed array and builds that slot's program on first request, by
 * putting the key's switches as #defines in front of shared shader sources. index() and get()
 * normalise taps and fog through the same helpers, so keys that mean the same shader share a slot
 * and a source. Each slot also remembers the uniform values last given to send(), which compares
 * against them to skip GL calls. A caller gets a variant, puts its program in use, then sends.
 */
#include "engine/render/gl/GlMeshPrograms.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {
// Rounds down to a count on offer: 3 gives the slot for 1 tap, 8 the one for 4, and 20 the one for
// 9.
int tapsIndex(int taps) {
    if (taps <= 0) {
        return 0;
    }
    if (taps < 4) {
        return 1;
    }
    return taps < 9 ? 2 : 3;
}

// Indexed by tapsIndex(), so the two must change together.
constexpr int kTaps[4] = {0, 1, 4, 9};

int fogMode(int fog) {
    return fog < 0 || fog > 3 ? 0 : fog;
}
}  // namespace

namespace {
template <size_t N>
bool differs(const float (&sent)[N], const float (&value)[N], bool all) {
    // Compares bytes, not numbers: 0.0 and -0.0 count as different, which costs only a spare send.
    // The arrays come by reference, so sizeof covers the whole array.
    return all || std::memcmp(sent, value, sizeof(sent)) != 0;
}
}  // namespace

void GlMeshPrograms::send(Variant& v, const Values& values) {
    const Uniforms& u = v.uniforms;
    Values& s = v.sent;
    // After release() `sent` still holds the old program's values, so a rebuilt one must be sent
    // everything once, whatever the comparison says.
    const bool all = !v.sentAny;
    if (differs(s.viewProjection, values.viewProjection, all)) {
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, values.viewProjection);
    }
    if (all || s.lightCount != values.lightCount) {
        glUniform1i(u.lightCount, values.lightCount);
    }
    const int lights = values.lightCount;
    // The arrays hold nine floats, so lightCount may be at most 3.
    if (lights > 0 && (differs(s.lightDirection, values.lightDirection, all) ||
                       differs(s.lightColor, values.lightColor, all))) {
        glUniform3fv(u.lightDirection, lights, values.lightDirection);
        glUniform3fv(u.lightColor, lights, values.lightColor);
    }
    if (differs(s.ambient, values.ambient, all)) {
        glUniform3fv(u.ambientSky, 1, values.ambient);
        glUniform3fv(u.ambientEquator, 1, values.ambient + 3);
        glUniform3fv(u.ambientGround, 1, values.ambient + 6);
    }
    if (differs(s.cameraPosition, values.cameraPosition, all)) {
        glUniform3fv(u.cameraPosition, 1, values.cameraPosition);
    }
    if (differs(s.fogColor, values.fogColor, all) || differs(s.fog, values.fog, all)) {
        glUniform3fv(u.fogColor, 1, values.fogColor);
        glUniform4fv(u.fog, 1, values.fog);
    }
    if (differs(s.tone, values.tone, all) || differs(s.grade, values.grade, all)) {
        glUniform2f(u.tone, values.tone[0], values.tone[1]);
        glUniform4fv(u.grade, 1, values.grade);
    }
    if (differs(s.shadowMatrix, values.shadowMatrix, all)) {
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, values.shadowMatrix);
    }
    if (differs(s.shadow, values.shadow, all)) {
        glUniform1f(u.shadowStrength, values.shadow[0]);
        glUniform1f(u.shadowNormalOffset, values.shadow[1]);
        glUniform1f(u.shadowTexel, values.shadow[2]);
    }
    s = values;
    v.sentAny = true;
}

// Each texturing half has 20 slots: 0 to 3 unlit by fog, then 4 to 19 lit, four fog modes per tap
// count. Textured, lit, 4 taps, fog 2 gives 20 + 4 + 2 * 4 + 2 = 34; the highest is 39. Unlit keys
// ignore shadowTaps.
int GlMeshPrograms::index(Key key) {
    const int fog = fogMode(key.fog);
    const int texturing = key.textured ? kVariants / 2 : 0;
    if (!key.lit) {
        return texturing + fog;
    }
    return texturing + 4 + tapsIndex(key.shadowTaps) * 4 + fog;
}

bool GlMeshPrograms::init() {
    // Clears `tried`, so that calling init() again compiles anew even after a failure.
    release();
    return get({true, true, 4, 0}) != nullptr;
}

void GlMeshPrograms::release() {
    for (Variant& v : variants_) {
        v.program.release();
        v.uniforms = {};
        v.stamp = 0;
        v.sentAny = false;
        v.tried = false;
    }
}

int GlMeshPrograms::built() const {
    int n = 0;
    for (const Variant& v : variants_) {
        n += v.program.id() != 0 ? 1 : 0;
    }
    return n;
}

void GlMeshPrograms::prepare(int fog, int taps) {
    for (const bool textured : {false, true}) {
        get({false, textured, 0, fog});
        // Repeated counts cost nothing, as get() returns a slot already tried. With taps 4 this
        // makes 8 variants over both texturings, with taps 0 only 4.
        for (const int t : {0, std::min(taps, 1), taps}) {
            get({true, textured, t, fog});
        }
    }
}

GlMeshPrograms::Variant* GlMeshPrograms::get(Key key) {
    Variant& v = variants_[static_cast<size_t>(index(key))];
    // Here the program in use is left alone, while a fresh build below leaves its own in use, so a
    // caller must select the program itself before send().
    if (v.tried) {
        return v.program.id() != 0 ? &v : nullptr;
    }
    // Set before the build, so a shader that fails is compiled once and later calls return nullptr
    // at once, until release().
    v.tried = true;
    ++compiles_;
    // Taken from the slot, not the raw key, so the source does not depend on which key came first:
    // 6 taps compile as 4.
    const int taps = key.lit ? kTaps[tapsIndex(key.shadowTaps)] : 0;
    const int fog = fogMode(key.fog);
    // GLSL ES wants #version on the very first line, so this prefix must stay ahead of the shared
    // sources.
    const std::string defines = "#version 300 es\n#define LIT " + std::to_string(key.lit ? 1 : 0) +
                                "\n#define TEXTURED " + std::to_string(key.textured ? 1 : 0) +
                                "\n#define SHADOW_TAPS " + std::to_string(taps) + "\n#define FOG " +
                                std::to_string(fog) + "\n";
    const std::string vertex =
        defines + GlShaderSources::kMeshVertexHead + GlShaderSources::kMeshVertexBody;
    const std::string fragment = defines + GlShaderSources::kMeshFragmentHead +
                                 GlShaderSources::kGrade + GlShaderSources::kMeshFragmentBody;
    const std::string name = std::string("mesh (") + (key.lit ? "lit" : "unlit") +
                             (key.textured ? ", textured, " : ", ") + std::to_string(taps) +
                             " taps, fog " + std::to_string(fog) + ")";
    if (!v.program.build(vertex.c_str(), fragment.c_str(), name.c_str())) {
        return nullptr;
    }
    const GlProgram& m = v.program;
    // The texture units never change: set once, with the program in use.
    GlState::useProgram(m.id());
    glUniform1i(m.uniform("uMainTex"), 0);
    glUniform1i(m.uniform("uShadowMap"), 1);
    // Filled by position, so the order must follow the fields of Uniforms; they are all ints, and
    // a swap would compile without complaint.
    v.uniforms = {m.uniform("uViewProjection"),
                  m.uniform("uMainTex"),
                  m.uniform("uLightCount"),
                  m.uniform("uLightDirection"),
                  m.uniform("uLightColor"),
                  m.uniform("uAmbientSky"),
                  m.uniform("uAmbientEquator"),
                  m.uniform("uAmbientGround"),
                  m.uniform("uCameraPosition"),
                  m.uniform("uFogColor"),
                  m.uniform("uFog"),
                  m.uniform("uShadowMap"),
                  m.uniform("uShadowMatrix"),
                  m.uniform("uShadowNormalOffset"),
                  m.uniform("uShadowStrength"),
                  m.uniform("uShadowTexel"),
                  m.uniform("uTone"),
                  m.uniform("uGrade")};
    return &v;
}

}  // namespace engine
