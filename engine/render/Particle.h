#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle of a ParticleSystem: what a billboard renderer needs to draw it. Position
// and velocity are in the system's simulation space (its object's local space or the world).
struct Particle {
    Vector3 position;
    Vector3 velocity;  // units per second
    Color color;       // start colour times the colour over lifetime
    Color startColor;
    float size = 1.0f;  // world units across
    float startSize = 1.0f;
    float age = 0.0f;  // seconds since emitted
    float lifetime = 1.0f;
};

}  // namespace engine
