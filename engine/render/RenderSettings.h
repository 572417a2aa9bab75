#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;

// The scene-wide look the renderer reads every frame: the sky, ambient light and fog. One set
// for the whole program; scene content writes it while building, and reset() brings back the
// defaults (a scene load that wants a clean sky calls it before building).
class RenderSettings {
  public:
    enum class AmbientMode : uint8_t {
        Skybox,    // from the sky material's colours
        Trilight,  // sky, equator and ground colours
        Flat,      // ambientLight only
        Custom,
        // ambientLight from above, ambientGroundColor (the bounce) from below, blended by
        // the normal's height: flat-shaded props read as solid without any light.
        Hemisphere,
    };
    enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

    // The sky material, never null. Its shader is "Skybox/Gradient" with the colours "_Top"
    // and "_Bottom" unless content sets another.
    static const std::shared_ptr<Material>& skybox();
    // nullptr puts the default gradient sky back.
    static void setSkybox(std::shared_ptr<Material> material);

    static constexpr Color kDefaultSkyTop{0.45f, 0.65f, 0.95f, 1.0f};
    static constexpr Color kDefaultSkyBottom{0.85f, 0.9f, 0.95f, 1.0f};
    static constexpr Color kDefaultAmbientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static constexpr Color kDefaultAmbientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    static constexpr Color kDefaultAmbientGround{0.047f, 0.043f, 0.035f, 1.0f};
    static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};

    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    // The flat ambient colour and the top of the trilight (HDR allowed).
    static inline Color ambientLight = kDefaultAmbientLight;
    static inline Color ambientEquatorColor = kDefaultAmbientEquator;
    static inline Color ambientGroundColor = kDefaultAmbientGround;
    static inline float ambientIntensity = 1.0f;

    static inline bool fog = false;
    static inline Color fogColor = kDefaultFogColor;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;       // exponential modes
    static inline float fogStartDistance = 0.0f;  // linear mode, world units from the camera
    static inline float fogEndDistance = 300.0f;

    // Shadows from the strongest directional light that has them (sun by day, moon by
    // night): how dark a full shadow is (0 none, 1 black ambient-only) and how far from the
    // camera the map reaches.
    static inline bool shadows = true;
    static inline float shadowStrength = 0.75f;
    static inline float shadowDistance = 120.0f;

    // The grade every lit, sky and fog colour goes through: exposure and the share of the
    // filmic curve (0 leaves colours as they are), then a tint and a saturation (1 as is).
    static inline float exposure = 1.0f;
    static inline float toneMapping = 0.0f;
    static inline Color gradeTint = Color::white();
    static inline float gradeSaturation = 1.0f;

    // Emissive parts glow this strongly around them (0 skips the glow pass).
    static inline float bloomStrength = 0.0f;

    // The night sky: 0 by day, 1 for full stars and moon; the moon sits toward moonDirection.
    static inline float nightSky = 0.0f;
    static inline Color nightSkyColor{0.05f, 0.08f, 0.2f, 1.0f};  // the sky blends toward it
    static inline Vector3 moonDirection{0.0f, 0.6f, 0.8f};

    static void reset();

  private:
    static std::shared_ptr<Material>& skyboxSlot();
};

}  // namespace engine
