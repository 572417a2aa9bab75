#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The orthographic box of a directional light's shadow map, fitted to what a camera sees:
// the camera's frustum cut off where its edges meet the ground (or at maxDistance), seen from
// the light. The box's side grows in whole steps and its corner moves in whole shadow-map
// texels, so shadow edges stay still while the camera slides and only the casters near the
// view get the map's resolution.
class ShadowFit {
  public:
    struct Params {
        Vector3 towardLight;         // unit vector from the ground toward the light
        float maxDistance = 120.0f;  // world units from the camera
        float groundY = 0.0f;        // the plane the frustum's edges stop at
        float casterReach = 40.0f;   // casters this far toward the light still write the map
        int mapSize = 2048;          // texels per side
    };
    struct Result {
        Matrix4x4 viewProjection;  // world to the map's clip space (-1..1 on every axis)
        float texelSize = 0.0f;    // world units per texel
        bool valid = false;        // false when the light or the camera gives nothing to fit
    };

    // inverseViewProjection takes the camera's clip space to the world.
    static Result fit(const Matrix4x4& inverseViewProjection, Vector3 cameraPosition,
                      const Params& params);

    // The light's axes (right, up, forward along the light's travel), from its direction only,
    // so they never turn with the camera.
    static void lightAxes(Vector3 towardLight, Vector3& right, Vector3& up, Vector3& forward);
};

}  // namespace engine
