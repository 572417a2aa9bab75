#pragma once

#include <array>
#include <cstdint>

#include "engine/render/gl/GlProgram.h"

namespace engine {

// The mesh shader built once for each mix of its switches (lit or not, textured or not (the
// generated props are vertex-coloured), shadow taps, fog mode)
// that a frame asks for, with the switches as compile-time constants: a software rasteriser,
// and many phone GPUs, run every side of a branch even when it depends on a uniform only, so
// one shader with all paths costs the sum of them on every pixel. The renderer builds the few a
// scene can use (prepare()) before its first frame, while the loading screen still shows;
// others are built on first use. They live until release(). Needs a current context.
class GlMeshPrograms {
  public:
    struct Key {
        bool lit = true;
        bool textured = true;
        int shadowTaps = 0;  // 0, 1, 4 or 9; others take the nearest of them
        int fog = 0;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
    };
    struct Uniforms {
        int viewProjection, mainTex, lightCount, lightDirection, lightColor, ambientSky,
            ambientEquator, ambientGround, cameraPosition, fogColor, fog, shadowMap, shadowMatrix,
            shadowNormalOffset, shadowStrength, shadowTexel, tone, grade;
    };
    // The values of a pass's uniforms, as sent to a program: a variant is sent only those that
    // differ from what it holds, so a still frame sends it nothing.
    struct Values {
        float viewProjection[16];
        float lightDirection[9];
        float lightColor[9];
        float ambient[9];  // sky, equator, ground
        float cameraPosition[3];
        float fogColor[3];
        float fog[4];
        float tone[2];
        float grade[4];
        float shadowMatrix[16];
        float shadow[3];  // strength, normal offset, texel
        int lightCount;
    };
    struct Variant {
        GlProgram program;
        Uniforms uniforms{};
        uint64_t stamp = 0;  // the pass whose frame uniforms it holds (see GlRenderer)
        Values sent{};
        bool sentAny = false;
        bool tried = false;
    };
    // Sends v the values that differ from what it holds; v's program is in use.
    static void send(Variant& v, const Values& values);

    GlMeshPrograms() = default;
    GlMeshPrograms(const GlMeshPrograms&) = delete;
    GlMeshPrograms& operator=(const GlMeshPrograms&) = delete;

    // Builds the lit, four-tap variant up front, so a shader that does not compile on this GL
    // shows at start-up. False (logged) when it does not.
    bool init();
    void release();
    // The variant for key, built now if it is new; nullptr when it did not build (logged once).
    Variant* get(Key key);
    // Builds every variant a frame with this fog mode can ask for while shadows take at most
    // `taps` (none, one for faint shadows, or all of them; lit and unlit, textured or not), so
    // none is built in the middle of play.
    void prepare(int fog, int taps);
    // How many variants are built: a scene keeps to a handful.
    int built() const;
    // How many times a variant was compiled since construction: counts the builds of a frame.
    uint64_t compiles() const { return compiles_; }

    // Per texturing: 4 unlit (by fog) + 16 lit (by taps and fog).
    static constexpr int kVariants = 40;
    static int index(Key key);

  private:
    std::array<Variant, kVariants> variants_;
    uint64_t compiles_ = 0;
};

}  // namespace engine
