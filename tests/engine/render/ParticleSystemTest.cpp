/*
 * Checks how many particles a system emits, when it stops, and that a seed repeats a run. Each
 * test builds a system through the fixture's make(), then advances the runner in fixed time steps
 * and reads counts and flags. Because the steps are fixed, expected counts follow from rate, burst
 * times and elapsed time alone.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem& make(float rate, std::vector<ParticleSystem::Burst> bursts = {},
                         uint32_t seed = 7) {
        ParticleSystem* made = nullptr;
        runner.load([&](Scene& scene) {
            made = &scene.createObject("fx").addComponent<ParticleSystem>();
            made->rateOverTime = rate;
            made->bursts = bursts;
            // Longer than the longest counting run of 18 * 0.25 = 4.5 s, so no particle dies and
            // the live count equals the number emitted.
            made->startLifetime = 10.0f;
            made->duration = 2.0f;
            made->randomSeed = seed;
        });
        return *made;
    }

    HeadlessRunner runner;
};

TEST_F(ParticleSystemTest, EmitsExactCountsForRatesAndBursts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        float delta;
        int frames;
        int expected;
    };
    // A burst lists time, count, cycles and interval. Three cycles from 0.5 s at 0.25 s fire at
    // 0.5, 0.75 and 1.0, giving 15 within 1.1 s. With the 2 s duration, the looping burst fires at
    // 0, 2 and 4 s, giving 12.
    const Case cases[] = {
        {"10/s for 1 s at 50 fps", 10.0f, {}, 0.02f, 50, 10},
        {"10/s for 1 s at 60 fps", 10.0f, {}, 1.0f / 60.0f, 60, 10},
        {"burst at 0", 0.0f, {{0.0f, 30, 1, 0.01f}}, 0.02f, 1, 30},
        {"burst at 0.5 not yet", 0.0f, {{0.5f, 5, 1, 0.01f}}, 0.1f, 4, 0},
        {"burst at 0.5, three cycles", 0.0f, {{0.5f, 5, 3, 0.25f}}, 0.1f, 11, 15},
        {"looping: the burst fires every cycle", 0.0f, {{0.0f, 4, 1, 0.01f}}, 0.25f, 18, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& fx = make(c.rate, c.bursts);
        runner.steps(c.frames, c.delta);
        EXPECT_EQ(fx.particleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndNonLoopingSystemsFinish) {
    ParticleSystem& fx = make(10.0f);
    fx.startLifetime = 0.5f;
    runner.steps(10, 0.1f);
    EXPECT_TRUE(fx.isPlaying());
    fx.stop();
    // A stopped system no longer counts as playing, even while particles it emitted are still
    // ageing.
    EXPECT_FALSE(fx.isPlaying());
    const int left = fx.particleCount();
    EXPECT_GT(left, 0);
    runner.steps(10, 0.1f);
    EXPECT_EQ(fx.particleCount(), 0) << "no new ones; the old ones aged out";
    EXPECT_FALSE(fx.isAlive());

    fx.looping = false;
    fx.play();
    // Nineteen steps end at 1.9 s, just inside the 2 s duration, and two more pass it. Six further
    // steps reach 2.7 s, beyond 2 s plus the 0.5 s lifetime.
    runner.steps(19, 0.1f);
    EXPECT_TRUE(fx.isEmitting());
    runner.steps(2, 0.1f);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying()) << "until its last particle dies";
    runner.steps(6, 0.1f);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, RunsRepeatWithTheSeedAndStayWithinMaxParticles) {
    auto run = [&](uint32_t seed) {
        ParticleSystem& fx = make(100.0f, {}, seed);
        fx.shape = ParticleSystem::Shape::Point;
        fx.startSpeed = {1.0f, 4.0f};
        fx.gravityModifier = 1.0f;
        fx.maxParticles = 25;
        // The rate asks for 60 particles in 0.6 s, so the cap of 25 is what limits the count.
        runner.steps(30, 0.02f);
        EXPECT_EQ(fx.particleCount(), 25);
        // Copies the particles out, so the result does not depend on the system after this run.
        return std::vector<Particle>(fx.particles().begin(), fx.particles().end());
    };
    const std::vector<Particle> a = run(3);
    const std::vector<Particle> b = run(3);
    const std::vector<Particle> c = run(4);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
    }
    EXPECT_NE(a[0].position, c[0].position);
    // Particles are listed oldest first, so index 24 is the newest.
    EXPECT_LT(a[0].velocity.y, a[24].velocity.y) << "gravity pulls the oldest the longest";
}

}  // namespace
}  // namespace engine
