/*
 * Simulates particles in one array whose first alive_ slots are the live ones. simulate() ages and
 * compacts them, then turns the elapsed time into rate emission and bursts, which both end in
 * spawnOne(). Emission runs while playing_ is set and cycleDone_ is not; a finished one-shot cycle
 * stays playing until its last particle dies. Ageing comes before emission, so a particle born in
 * a step keeps its birth position and age 0 until the next one.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
// A cycle shorter than this would make the emission loop spin.
constexpr float kMinDuration = 0.001f;
// Rate emission counts whole particles from an accumulated float product; this slack keeps a
// rate of 10/s at steps of 0.02 s (which is 0.0199999995 as a float) from losing one.
constexpr double kCountSlack = 1e-4;
}  // namespace

void ParticleSystem::onCreate() {
    // The XOR belongs to the fallback alone, since ^ binds tighter than ?:, so a nonzero
    // randomSeed is used unchanged.
    const uint64_t seed = randomSeed != 0 ? randomSeed : 0x9E3779B97F4A7C15ull ^ creationOrder();
    random_.reseed(seed);
    ensureCapacity();
}

void ParticleSystem::onEnable() {
    RenderRegistry::add(*this);
    if (playOnAwake) {
        play();
    }
}

// A hidden effect starts over when shown again, like one just placed in the scene.
void ParticleSystem::onDisable() {
    RenderRegistry::remove(*this);
    stop(true);
}

void ParticleSystem::onFrame() {
    if (!isAlive()) {
        return;
    }
    simulate(useUnscaledTime ? Time::unscaledDelta() : Time::delta());
}

void ParticleSystem::ensureCapacity() {
    const size_t wanted = maxParticles > 0 ? static_cast<size_t>(maxParticles) : 0u;
    if (particles_.size() == wanted) {
        return;
    }
    // Shrinking cuts the tail, which holds the newest particles; alive_ must follow, or
    // particles() would reach past the array.
    particles_.resize(wanted);
    if (alive_ > static_cast<int>(wanted)) {
        alive_ = static_cast<int>(wanted);
    }
}

void ParticleSystem::play() {
    if (playing_) {
        return;
    }
    ensureCapacity();
    playing_ = true;
    cycleDone_ = false;
    time_ = 0.0f;
    // Spent once per play(): a looping wrap does not refill it.
    delayLeft_ = startDelay > 0.0f ? startDelay : 0.0f;
    rateCarry_ = 0.0;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    cycleDone_ = true;
    if (clearParticles) {
        clear();
    }
}

void ParticleSystem::clear() {
    // Only the count drops. The slots stay allocated, and spawnOne() overwrites every field when
    // it reuses one.
    alive_ = 0;
}

void ParticleSystem::emit(int count) {
    ensureCapacity();
    for (int i = 0; i < count; ++i) {
        spawnOne();
    }
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    ensureCapacity();
    ageParticles(seconds);
    if (playing_ && !cycleDone_) {
        emitInterval(seconds);
    }
    if (playing_ && cycleDone_ && alive_ == 0) {
        playing_ = false;
    }
}

// Keeps the survivors in emission order, so drawing order is stable.
void ParticleSystem::ageParticles(float seconds) {
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    if (simulationSpace == SimulationSpace::Local) {
        gravity = transform().inverseTransformDirection(gravity.normalized()) * gravity.magnitude();
    }
    int kept = 0;
    for (int i = 0; i < alive_; ++i) {
        Particle p = particles_[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            continue;
        }
        // Velocity changes first and the move uses the new value: at gravityModifier 1 and a 0.02
        // s step, a particle at rest gains 0.1962 units/s downward and moves about 0.0039 units.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        p.color =
            colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.evaluate(t) : p.startColor;
        p.size = sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.evaluate(t) : p.startSize;
        particles_[static_cast<size_t>(kept++)] = p;
    }
    alive_ = kept;
}

// Spends the start delay, then walks the rest in pieces that stop at the cycle's end. With
// duration 5, time_ 4.9 and 0.3 s to spend, a looping system covers 4.9 to 5 and then 0 to 0.2, so
// bursts on both sides of the wrap fire.
void ParticleSystem::emitInterval(float seconds) {
    float remaining = seconds;
    if (delayLeft_ > 0.0f) {
        const float used = delayLeft_ < remaining ? delayLeft_ : remaining;
        delayLeft_ -= used;
        remaining -= used;
    }
    const float cycle = duration > kMinDuration ? duration : kMinDuration;
    while (remaining > 0.0f && !cycleDone_) {
        // Reaching the end snaps to it exactly: time_ + (cycle - time_) may round short.
        const float left = cycle - time_;
        const bool reachesEnd = remaining >= left;
        const float step = reachesEnd ? left : remaining;
        const float from = time_;
        const float to = reachesEnd ? cycle : time_ + step;

        rateCarry_ += static_cast<double>(rateOverTime) * static_cast<double>(step);
        const double whole = std::floor(rateCarry_ + kCountSlack);
        if (whole >= 1.0) {
            // The fraction carries into the next step, also across a wrap. At 10/s and 0.02 s
            // steps the fifth sum is just under 1; the slack counts it as 1, which leaves the
            // carry a hair below zero.
            rateCarry_ -= whole;
            for (int i = 0; i < static_cast<int>(whole); ++i) {
                spawnOne();
            }
        }
        fireBursts(from, to);

        time_ = to;
        remaining = reachesEnd ? remaining - left : 0.0f;
        if (reachesEnd) {
            if (looping) {
                time_ = 0.0f;
            } else {
                time_ = cycle;
                cycleDone_ = true;
            }
        }
    }
}

// Half-open [from, to): a burst on a step boundary fires once, in the later step, and one at
// 0 fires as the cycle starts.
void ParticleSystem::fireBursts(float from, float to) {
    const float cycle = duration > kMinDuration ? duration : kMinDuration;
    for (const Burst& burst : bursts) {
        const float interval = burst.interval > kMinDuration ? burst.interval : kMinDuration;
        // Counted from 0 on every call, so a burst needs no state of its own: time 1, interval 0.5
        // and 3 cycles give 1, 1.5 and 2, and the step [1.4, 1.6) fires just the second.
        for (int c = 0; burst.cycles <= 0 || c < burst.cycles; ++c) {
            const float at = burst.time + interval * static_cast<float>(c);
            if (at >= to || at >= cycle) {
                break;
            }
            if (at >= from) {
                emit(burst.count);
            }
        }
    }
}

void ParticleSystem::spawnOne() {
    if (alive_ >= static_cast<int>(particles_.size())) {
        return;
    }
    Particle& p = particles_[static_cast<size_t>(alive_++)];
    // The order of the draws is part of the result: moving or adding one changes what a given seed
    // produces.
    p.lifetime = random_.range(startLifetime.min, startLifetime.max);
    const float speed = random_.range(startSpeed.min, startSpeed.max);
    p.startSize = random_.range(startSize.min, startSize.max);
    p.size = p.startSize;
    p.startColor = startColor;
    p.color = startColor;
    p.age = 0.0f;

    Vector3 position = Vector3::zero();
    Vector3 direction = Vector3::forward();
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere:
        case Shape::Hemisphere: {
            // A uniform z with a uniform angle spreads directions evenly over the sphere. The
            // distance is uniform along the radius, so start positions crowd toward the centre.
            float z = random_.range(-1.0f, 1.0f);
            if (shape == Shape::Hemisphere) {
                z = std::fabs(z);
            }
            const float phi = random_.range(0.0f, 2.0f * kPi);
            const float ring = std::sqrt(1.0f - z * z);
            direction = {ring * std::cos(phi), ring * std::sin(phi), z};
            position = direction * (shapeRadius * random_.value01());
            break;
        }
        // The square root spreads points evenly over the disc: a draw of 0.25 gives r 0.5, as a
        // quarter of the area lies within half the radius.
        case Shape::Cone: {
            // A point on the base disc; the further out, the more the direction tilts.
            const float r = std::sqrt(random_.value01());
            const float phi = random_.range(0.0f, 2.0f * kPi);
            const Vector3 radial{std::cos(phi), std::sin(phi), 0.0f};
            position = radial * (shapeRadius * r);
            // At the rim the tilt is exactly shapeAngle; at r 0.5 with 25 degrees it is about 13.
            direction =
                (Vector3::forward() + radial * (r * std::tan(shapeAngle * kDeg2Rad))).normalized();
            break;
        }
        case Shape::Box:
            position = {random_.range(-0.5f, 0.5f) * shapeBoxSize.x,
                        random_.range(-0.5f, 0.5f) * shapeBoxSize.y,
                        random_.range(-0.5f, 0.5f) * shapeBoxSize.z};
            break;
    }
    // World particles are converted once, at birth, and then no longer follow the object; local
    // ones stay in its space.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().transformPoint(position);
        p.velocity = transform().transformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
}

}  // namespace engine
