#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Particle.h"

namespace engine {

class Material;

// A CPU particle emitter: emits by rate and bursts over a cycle of `duration` seconds, moves
// the particles under gravity and ages them out, stepped in onFrame with the frame's delta.
// Particles live in an array of maxParticles made once (emission beyond it is dropped), so a
// running system allocates nothing. Its random draws come from its own seeded source, so a run
// repeats exactly. Listed in RenderRegistry while active and enabled; drawn as billboards with
// `material`.
class ParticleSystem : public Component {
  public:
    // A value drawn uniformly from [min, max] per particle; one number means a constant.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        constexpr Range() = default;
        constexpr Range(float value) : min(value), max(value) {}  // NOLINT: a constant
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    };
    // `count` particles at `time` seconds into the cycle, repeated `cycles` times (0: until
    // the cycle ends) every `interval` seconds.
    struct Burst {
        float time = 0.0f;
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    enum class Shape : uint8_t { Point, Sphere, Hemisphere, Cone, Box };
    enum class SimulationSpace : uint8_t { Local, World };
    static constexpr float kGravity = 9.81f;

    // Cycle.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // play each time it becomes active and enabled
    float startDelay = 0.0f;
    bool useUnscaledTime = false;
    // Each particle at birth.
    Range startLifetime{5.0f};
    Range startSpeed{5.0f};
    Range startSize{1.0f};
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // multiples of kGravity, pulling along world -y
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // 0: seeded from the creation order, which is itself deterministic.
    uint32_t randomSeed = 0;
    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
    // Where particles start and which way they fly (the object's +z for point, cone and box).
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half angle in degrees
    Vector3 shapeBoxSize = Vector3::one();
    // Over each particle's life (t = age / lifetime).
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    Curve sizeOverLifetime;
    // Drawing.
    std::shared_ptr<Material> material;

    // Starts a cycle from its beginning (bursts and delay again); does nothing while playing.
    void play();
    // Ends emission; live particles fly on and age out unless clearParticles.
    void stop(bool clearParticles = false);
    // Removes every live particle.
    void clear();
    // Emits count particles now, playing or not.
    void emit(int count);
    // Advances by seconds: ages and moves the particles, then emits for the interval.
    void simulate(float seconds);

    // From play() until stop(), or until a non-looping cycle has ended and its last particle
    // died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !cycleDone_; }
    bool isAlive() const { return playing_ || alive_ > 0; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    int particleCount() const { return alive_; }
    std::span<const Particle> particles() const {
        return {particles_.data(), static_cast<size_t>(alive_)};
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    void ensureCapacity();
    void ageParticles(float seconds);
    void emitInterval(float seconds);
    void fireBursts(float from, float to);
    void spawnOne();

    Random random_;
    std::vector<Particle> particles_;
    int alive_ = 0;
    bool playing_ = false;
    bool cycleDone_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    double rateCarry_ = 0.0;
};

}  // namespace engine
