#pragma once

namespace engine {

// GLSL ES 3.00 sources, kept as strings so the same build runs on WebGL2 without files.
// Attribute locations are fixed by layout qualifiers so every mesh VAO fits every program.
struct GlShaderSources {
    // The grade shared by the mesh and sky shaders: exposure and a share of the common ACES
    // fit, then the hour's tint and saturation. Kept in the forward shaders (not a post pass)
    // so the low-quality path without the glow pass looks the same.
    static constexpr const char* kGrade = R"(
uniform vec2 uTone;
uniform vec4 uGrade;
vec3 grade(vec3 c) {
    // The curve wants linear light: squaring is near enough to the display's gamma here.
    vec3 x = max(c, 0.0);
    x = x * x * uTone.x;
    vec3 filmic = sqrt(clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0));
    c = mix(c, filmic, uTone.y) * uGrade.rgb;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return max(mix(vec3(luma), c, uGrade.a), 0.0);
}
)";

    // Meshes, instanced: every draw takes its model and normal matrices, colour and emission
    // per instance (locations 5-13), so renderers sharing a mesh and material go in one call.
    // iNormal0.w is 1 where the renderer receives shadows.
    //
    // The lights are directional and the ambient a function of the normal alone, so on the
    // models' flat faces lighting a vertex gives every pixel of its face the same as lighting
    // the pixel; on rounded ones the soft, wrapped terms vary too slowly across a triangle to
    // show the difference. The pixels then only add the shadow light under its shadow, fog and
    // the grade. Both sides are lit: a two-sided material shows its back faces. The same
    // defines as the fragment shader's (LIT, SHADOW_TAPS, FOG) come before this head with the
    // #version line.
    static constexpr const char* kMeshVertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aOcclusion;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iNormal0;
layout(location = 10) in vec4 iNormal1;
layout(location = 11) in vec4 iNormal2;
layout(location = 12) in vec4 iColor;
layout(location = 13) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform float uShadowStrength;
uniform int uLightCount;
uniform vec3 uLightDirection[3];
uniform vec3 uLightColor[3];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vEmission;
#if LIT
// Front faces' light in .xyz of the first two, back faces' in the others' (the shadow light's
// share apart, for the pixel to shadow): x and y of vShadowLight, front and back.
out vec3 vLightFront;
out vec3 vLightBack;
out vec2 vShadowLight;
#endif
#if LIT && SHADOW_TAPS > 0
out vec3 vShadow;
flat out float vShadowWeight;
#endif
#if FOG > 0
// From the camera: its length, taken per pixel, is the fog's distance (a big ground triangle
// would take the length's own interpolation for a shorter one).
out vec3 vFromCamera;
#endif
)";

    static constexpr const char* kMeshVertexBody = R"(
#if LIT
vec3 ambientFor(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                      : mix(uAmbientEquator, uAmbientGround, -n.y);
}
float wrappedFor(vec3 n, int i) {
    return clamp((dot(n, uLightDirection[i]) + 0.35) / 1.35, 0.0, 1.0);
}
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
#if LIT
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    float direct = mix(1.0, aOcclusion, 0.5);
    vec3 front = ambientFor(n) * aOcclusion;
    vec3 back = ambientFor(-n) * aOcclusion;
    vec2 first = vec2(0.0);
    for (int i = 0; i < 3; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec2 wrapped = vec2(wrappedFor(n, i), wrappedFor(-n, i)) * direct;
        if (i == 0) {
            first = wrapped;
        } else {
            front += uLightColor[i] * wrapped.x;
            back += uLightColor[i] * wrapped.y;
        }
    }
#if SHADOW_TAPS > 0
    vShadowLight = first;
#else
    // Nothing shadows the first light: all of its share goes in with the rest.
    front += uLightColor[0] * first.x;
    back += uLightColor[0] * first.y;
    vShadowLight = vec2(0.0);
#endif
    vLightFront = front;
    vLightBack = back;
#endif
#if LIT && SHADOW_TAPS > 0
    // Pushing the lookup out along the normal keeps flat ground from shadowing itself.
    vec4 s = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vShadow = s.xyz * 0.5 + 0.5;
    vShadowWeight = uShadowStrength * iNormal0.w;
#endif
#if FOG > 0
    vFromCamera = world.xyz - uCameraPosition;
#endif
    gl_Position = uViewProjection * world;
}
)";

    // The pixel's part (see kMeshVertexHead): LIT, TEXTURED, SHADOW_TAPS (0, 1, 4 or 9) and
    // FOG (0 none, 1 linear, 2 exponential, 3 squared) are constants, compiled once per use
    // (GlMeshPrograms), because a software rasteriser, and many phone GPUs, run both sides of a
    // branch even when it depends on a uniform only. The defines and the #version line come
    // before this head.
    static constexpr const char* kMeshFragmentHead = R"(
precision highp float;
precision highp sampler2DShadow;
in vec2 vUv;
in vec4 vColor;
flat in vec3 vEmission;
#if LIT
in vec3 vLightFront;
in vec3 vLightBack;
in vec2 vShadowLight;
#endif
#if LIT && SHADOW_TAPS > 0
in vec3 vShadow;
flat in float vShadowWeight;
#endif
#if FOG > 0
in vec3 vFromCamera;
#endif
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightColor[3];
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 fragColor;
)";

    // No pixel asks whether it lies inside the shadow map: the map's outermost texels are
    // never drawn into (GlShadowMap), so a lookup beyond its edge reads them and finds no
    // caster, and a renderer wholly outside it is drawn with the variant without taps.
    static constexpr const char* kMeshFragmentBody = R"(
#if LIT && SHADOW_TAPS > 0
float shadowAt(vec3 p) {
    float t = uShadowTexel;
#if SHADOW_TAPS == 1
    return texture(uShadowMap, p);
#elif SHADOW_TAPS == 4
    // A rotated grid: four hardware 2x2 comparisons give a soft edge.
    return 0.25 * (texture(uShadowMap, p + vec3(-0.5, -1.5, 0.0) * t) +
                   texture(uShadowMap, p + vec3(1.5, -0.5, 0.0) * t) +
                   texture(uShadowMap, p + vec3(0.5, 1.5, 0.0) * t) +
                   texture(uShadowMap, p + vec3(-1.5, 0.5, 0.0) * t));
#else
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, p + vec3(float(x), float(y), 0.0) * t);
        }
    }
    return sum / 9.0;
#endif
}
#endif
void main() {
#if TEXTURED
    vec4 base = vColor * texture(uMainTex, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 light = gl_FrontFacing ? vLightFront : vLightBack;
#if SHADOW_TAPS > 0
    float shadow = 1.0 - vShadowWeight * (1.0 - shadowAt(vShadow));
    light += uLightColor[0] * ((gl_FrontFacing ? vShadowLight.x : vShadowLight.y) * shadow);
#endif
    rgb *= light;
#endif
    rgb += vEmission;
#if FOG > 0
    float d = length(vFromCamera);
#if FOG == 1
    float f = (uFog.z - d) / max(uFog.z - uFog.y, 0.0001);
#elif FOG == 2
    float f = exp(-uFog.w * d);
#else
    float f = exp(-(uFog.w * d) * (uFog.w * d));
#endif
    rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
#endif
    fragColor = vec4(grade(rgb), base.a);
}
)";

    // The shadow map: depth only, from the light. Same instance layout as the meshes.
    static constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) *
                                     vec4(aPosition, 1.0));
}
)";

    static constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {
}
)";

    // The sky: one triangle over the viewport, bottom colour at the bottom edge, top at the top;
    // at night stars and the moon, found from the pixel's direction in the world.
    static constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out float vHeight;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = p.y;
    vec2 clip = p * 2.0 - 1.0;
    // The ray through a pixel, near plane to far plane, changes linearly across the screen (both
    // planes are flat), so the corners' rays interpolate to every pixel's exactly and no pixel
    // pays for the two matrix products.
    vec4 far = uInverseViewProjection * vec4(clip, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(clip, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

    // NIGHT (0 or 1) and LIGHTS_ONLY (0 or 1) come before this head with the #version line: by
    // day no pixel pays for the stars and the moon.
    static constexpr const char* kSkyFragmentHead = R"(
precision highp float;
in float vHeight;
in vec3 vRay;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform float uNight;
uniform vec3 uNightColor;
uniform vec3 uMoon;
out vec4 fragColor;
)";

    static constexpr const char* kSkyFragmentBody = R"(
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
void main() {
#if LIGHTS_ONLY
    // The glow's source: the stars and the moon over black, the sky's own gradient left out.
    vec3 rgb = vec3(0.0);
#else
    vec3 rgb = mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0));
#endif
#if NIGHT
    {
#if !LIGHTS_ONLY
        // Keep in step with ColorGrade::sky.
        rgb = mix(rgb, uNightColor, uNight * 0.85);
#endif
        vec3 d = normalize(vRay);
        // Stars fade in from 0.02 above the horizon; below it no pixel looks for one.
        if (d.y > 0.02) {
            // Stars on a grid of the sky's angles, one in a few cells, off-centre in it: the
            // cell's first hash says whether it holds one, and only those look further.
            vec2 g = vec2(atan(d.z, d.x) * 40.0, asin(d.y) * 40.0);
            vec2 cell = floor(g);
            if (hash(cell) >= 0.86) {
                vec2 at = vec2(hash(cell + 7.3), hash(cell + 13.1)) * 0.6 + 0.2;
                float star = smoothstep(0.16, 0.02, length(fract(g) - at));
                star *= (0.5 + 0.5 * hash(cell + 3.7)) * smoothstep(0.02, 0.25, d.y);
                rgb += vec3(0.9, 0.93, 1.0) * star * uNight;
            }
        }
        float m = dot(d, normalize(uMoon));
        // Beyond about 14 degrees from the moon its halo (m to the 300th) is under 1e-4.
        if (m > 0.97) {
            float disc = smoothstep(0.9985, 0.9989, m);
            float halo = pow(m, 300.0) * 0.35;
            vec3 moon = vec3(0.95, 0.95, 0.85) * disc + vec3(0.5, 0.6, 0.8) * halo;
            rgb += moon * uNight;
        }
    }
#endif
    fragColor = vec4(grade(rgb), 1.0);
}
)";

    // Particles and debug lines: world-space vertices with their own colour, unlit. Without a
    // texture (uRound 1) a particle is a soft round dot.
    static constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

    static constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uRound;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor * texture(uMainTex, vUv);
    if (uRound != 0) {
        c.a *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    }
    fragColor = c;
}
)";

    // Full-screen passes of the glow: one triangle, uv 0..1 over the target.
    static constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

    // Halving: four bilinear taps, each the average of a 2x2 block of the source; with a
    // threshold, only what is brighter than it (by its brightest channel) passes, eased in.
    static constexpr const char* kDownsampleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 fragColor;
vec3 bright(vec3 c) {
    float peak = max(c.r, max(c.g, c.b));
    float keep = smoothstep(uThreshold, min(uThreshold + 0.2, 1.0), peak);
    return uThreshold > 0.0 ? c * keep : c;
}
void main() {
    vec3 c = bright(texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb) +
             bright(texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb) +
             bright(texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb) +
             bright(texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    fragColor = vec4(c * 0.25, 1.0);
}
)";

    // The smaller glow levels, looked up bilinearly (their upsampling), added into the first.
    static constexpr const char* kGatherFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uLevel1;
uniform sampler2D uLevel2;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uLevel1, vUv).rgb + texture(uLevel2, vUv).rgb, 1.0);
}
)";

    // The glow, every level already summed into the first one (its bilinear lookup is the
    // upsampling), added onto the frame.
    static constexpr const char* kCompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uBloom;
uniform float uStrength;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uBloom, vUv).rgb * uStrength, 0.0);
}
)";

    // UI: pixel positions (origin bottom-left). The kind per vertex: 0 samples an RGBA
    // texture, 1 the font's distance field, 2 and up draw distance-field shapes from the
    // pixel's place in its rect (vLocal: offset from the centre, half size; vShape: corner
    // radius or ring width, shadow softness, kind). All anti-aliased over one screen pixel.
    static constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec3 aShape;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

    // Built three times, UI_PROGRAM 0 (images and text), 1 (boxes, circles, rings) or 2 (the
    // icons), each with only its own code: every UI pixel otherwise pays for every icon. The
    // #version line and the define come before this source.
    static constexpr const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a;
    vec2 ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0)) - r;
}
#if UI_PROGRAM == 2
// Icons in units of half the rect's smaller side; `shade` darkens the inner lines.
float icon(int id, vec2 q, out float shade) {
    shade = 1.0;
    if (id == 0) {  // coin: a disc with a rim and a bar
        float r = length(q);
        if (abs(r - 0.66) < 0.07 || (abs(q.x) < 0.1 && abs(q.y) < 0.38)) {
            shade = 0.72;
        }
        return r - 0.95;
    }
    if (id == 1) {  // solar panel: a leaning board of cells on a stand
        vec2 k = vec2(q.x + q.y * 0.35, q.y - 0.2);
        if (abs(fract(k.x * 2.0 + 0.5) - 0.5) < 0.06 || abs(fract(k.y * 2.5) - 0.5) < 0.06) {
            shade = 0.7;
        }
        return min(box(k, vec2(0.85, 0.55), 0.08), box(q - vec2(0.0, -0.62), vec2(0.08, 0.3), 0.02));
    }
    if (id == 2) {  // battery: a body with a terminal and charge bars
        if (q.y < 0.5 && abs(fract(q.y * 2.2 + 0.3) - 0.5) < 0.09 && abs(q.x) < 0.32) {
            shade = 0.7;
        }
        return min(box(q - vec2(0.0, -0.08), vec2(0.5, 0.82), 0.14),
                   box(q - vec2(0.0, 0.82), vec2(0.22, 0.12), 0.04));
    }
    if (id == 3) {  // income: an arrow up
        float head = max(box(q - vec2(0.0, 0.35), vec2(0.7, 0.45), 0.0), abs(q.x) * 1.3 + q.y - 0.95);
        return min(head, box(q - vec2(0.0, -0.35), vec2(0.26, 0.55), 0.05));
    }
    if (id == 4) {  // settings: a gear with a hole
        float a = atan(q.y, q.x);
        float r = length(q);
        float teeth = r - (0.68 + 0.2 * smoothstep(-0.2, 0.2, cos(a * 8.0)));
        return max(teeth, 0.3 - r);
    }
    if (id == 5) {  // sound: a speaker and two waves
        float body = min(box(q - vec2(-0.55, 0.0), vec2(0.2, 0.25), 0.04),
                         max(box(q - vec2(-0.25, 0.0), vec2(0.25, 0.6), 0.0), abs(q.y) - (q.x + 0.55) * 1.1));
        float r = length(q - vec2(-0.1, 0.0));
        float waves = max(min(abs(r - 0.55), abs(r - 0.85)) - 0.07, 0.15 - q.x);
        return min(body, max(waves, abs(q.y) - 0.75));
    }
    if (id == 6) {  // vibration: a phone with shaking lines
        float phone = box(q, vec2(0.34, 0.66), 0.12);
        if (box(q, vec2(0.22, 0.48), 0.04) < 0.0) {
            shade = 0.7;
        }
        float lines = min(segment(vec2(abs(q.x), q.y), vec2(0.55, -0.3), vec2(0.55, 0.3), 0.06),
                          segment(vec2(abs(q.x), q.y), vec2(0.8, -0.18), vec2(0.8, 0.18), 0.06));
        return min(phone, lines);
    }
    if (id == 7) {  // lock: a body and a shackle
        float body = box(q - vec2(0.0, -0.3), vec2(0.62, 0.5), 0.12);
        float shackle = max(abs(length(q - vec2(0.0, 0.22)) - 0.4) - 0.1, -q.y + 0.2);
        return min(body, min(shackle, box(vec2(abs(q.x) - 0.4, q.y - 0.1), vec2(0.1, 0.15), 0.0)));
    }
    // hand: a pointing finger over a palm
    float finger = segment(q, vec2(-0.1, 0.05), vec2(-0.1, 0.85), 0.17);
    float palm = box(q - vec2(0.08, -0.4), vec2(0.45, 0.42), 0.22);
    float thumb = segment(q, vec2(-0.35, -0.25), vec2(-0.7, 0.05), 0.13);
    if (abs(q.y + 0.05) < 0.03 && q.x > -0.05) {
        shade = 0.8;
    }
    return min(min(finger, palm), thumb);
}
#endif
void main() {
    int kind = int(vShape.z + 0.5);
#if UI_PROGRAM == 0
    if (kind == 1) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.01);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
        return;
    }
    fragColor = vColor * texture(uTexture, vUv);
#else
    vec2 p = vLocal.xy;
    vec2 b = vLocal.zw;
    float m = min(b.x, b.y);
    float shade = 1.0;
    float d;
#if UI_PROGRAM == 1
    if (kind == 2) {
        d = box(p, b, min(vShape.x, m));
        // A faint light from above on every face.
        shade = 1.0 + 0.1 * (p.y / max(b.y, 1.0));
    } else if (kind == 3) {
        d = length(p) - m;
    } else {
        d = abs(length(p) - m + vShape.x * 0.5) - vShape.x * 0.5;
    }
#else
    d = icon(kind - 10, p / max(m, 1.0), shade) * m;
#endif
    float soft = vShape.y;
    float w = max(fwidth(d) * 0.75, 0.001);
    float a = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : 1.0 - smoothstep(-w, w, d);
    fragColor = vec4(vColor.rgb * shade, vColor.a * a);
#endif
}
)";
};

}  // namespace engine
