#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A light source at its object's transform, shining along the object's forward axis
// (directional and spot). Listed in RenderRegistry while active and enabled.
class Light : public Component {
  public:
    enum class Type : uint8_t { Spot, Directional, Point, Area, Disc };
    enum class Shadows : uint8_t { None, Hard, Soft };

    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // world units; point and spot lights
    float spotAngle = 30.0f;  // full cone angle in degrees
    Shadows shadows = Shadows::None;
    uint32_t cullingMask = ~0u;  // layers lit

    // colour x intensity, the value a shader multiplies by.
    Color finalColor() const {
        return {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f};
    }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
