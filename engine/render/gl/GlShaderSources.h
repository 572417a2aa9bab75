#pragma once

namespace engine {

// GLSL ES 3.00 sources, kept as strings so the same build runs on WebGL2 without files.
// Attribute locations are fixed by layout qualifiers so every mesh VAO fits every program.
struct GlShaderSources {
    // Meshes: lit by up to three directional lights with a wrapped (soft) diffuse term and
    // a hemisphere ambient; unlit when uLit is 0. Fog by distance to the camera.
    static constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

    static constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform int uLit;
uniform int uLightCount;
uniform vec3 uLightDirection[3];
uniform vec3 uLightColor[3];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uMainTex, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) {
            n = -n;
        }
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                                  : mix(uAmbientEquator, uAmbientGround, -n.y);
        vec3 light = ambient;
        for (int i = 0; i < 3; ++i) {
            if (i >= uLightCount) {
                break;
            }
            float wrapped = clamp((dot(n, uLightDirection[i]) + 0.35) / 1.35, 0.0, 1.0);
            light += uLightColor[i] * wrapped;
        }
        rgb *= light;
    }
    rgb += uEmission;
    if (uFog.x > 0.5) {
        float d = length(vWorld - uCameraPosition);
        float f = 1.0;
        if (uFog.x < 1.5) {
            f = (uFog.z - d) / max(uFog.z - uFog.y, 0.0001);
        } else if (uFog.x < 2.5) {
            f = exp(-uFog.w * d);
        } else {
            f = exp(-(uFog.w * d) * (uFog.w * d));
        }
        rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(rgb, base.a);
}
)";

    // The sky: one triangle over the viewport, bottom colour at the bottom edge, top at the top.
    static constexpr const char* kSkyVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = p.y;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

    static constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0);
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

    // UI: pixel positions (origin bottom-left). uMode 0 samples an RGBA texture, 1 the font's
    // distance field, anti-aliased over one screen pixel.
    static constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

    static constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    if (uMode == 1) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.01);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        fragColor = vColor * texture(uTexture, vUv);
    }
}
)";
};

}  // namespace engine
