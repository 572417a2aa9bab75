#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"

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

    static void reset();

  private:
    static std::shared_ptr<Material>& skyboxSlot();
};

}  // namespace engine
