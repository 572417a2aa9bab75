#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// One named shader input: what a material holds and what a renderer's overrides replace.
// Only the member that matches kind is meaningful.
struct MaterialProperty {
    enum class Kind : uint8_t { Color, Float, Vector, Texture };

    int id = -1;  // ShaderNames id
    Kind kind = Kind::Float;
    Color color;
    float number = 0.0f;
    Vector4 vector;
    std::shared_ptr<Texture> texture;
};

}  // namespace engine
