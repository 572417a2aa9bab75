#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestTargets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so the pool, values and completions start fresh
// there. Tests that loop over cases reuse one fixture and must clear both records themselves.
class TweenSystemTest : public ::testing::Test {
  protected:
    // Passes the same delta as scaled and as real time, so a tween moves equally whichever of the
    // two it follows.
    void run(int updates, float delta) {
        for (int i = 0; i < updates; ++i) {
            tweens.update(delta, delta);
        }
    }

    // A float tween that records every value it is given and counts its completions.
    Tween recorded(float from, float to, float duration, Ease ease = Ease::Linear) {
        // The callbacks capture the fixture, and the returned handle lets a test chain further
        // settings. A later onComplete replaces the counting one instead of adding to it.
        return tweens.floatTo(from, to, duration, [this](float v) { values.push_back(v); })
            .setEase(ease)
            .onComplete([this] { ++completions; });
    }

    TweenSystem tweens{16};
    std::vector<float> values;
    int completions = 0;
};

// Float deltas rarely add up to the duration exactly, so the end must still fall on the expected
// update: sixty steps of 1/60 s finish a 1 s tween on the 60th, not the 61st.
TEST_F(TweenSystemTest, EndsOnTheUpdateWhereAccumulatedTimeReachesTheDuration) {
    struct Case {
        const char* name;
        float duration;
        std::vector<float> deltas;
        size_t endingUpdate;  // 1-based
    };
    // In the fourth case 0.25 + 0.24 = 0.49 is still short of 0.5, so only the third delta ends
    // it. A zero or negative duration ends on its first update.
    const Case cases[] = {
        {"60 fps, 1 s", 1.0f, std::vector<float>(60, 1.0f / 60.0f), 60},
        {"50 fps, deltas a hair short", 1.0f, std::vector<float>(50, 1.0f / 50.0f), 50},
        {"exactly on the boundary", 0.5f, {0.25f, 0.25f}, 2},
        {"just short, then past", 0.5f, {0.25f, 0.24f, 0.02f}, 3},
        {"zero duration", 0.0f, {0.016f}, 1},
        {"negative duration", -1.0f, {0.016f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        completions = 0;
        const Tween tween = recorded(0.0f, 10.0f, c.duration);
        for (size_t i = 0; i < c.deltas.size(); ++i) {
            tweens.update(c.deltas[i], c.deltas[i]);
            // Every update writes exactly once up to and including the last. It is an ASSERT
            // because values.back() below needs a value to read.
            ASSERT_EQ(values.size(), i + 1);
            const bool ended = i + 1 >= c.endingUpdate;
            EXPECT_EQ(completions, ended ? 1 : 0) << "update " << i + 1;
            if (!ended) {
                EXPECT_LT(values.back(), 10.0f) << "update " << i + 1;
            }
        }
        EXPECT_EQ(values.back(), 10.0f);  // exactly the end value
        EXPECT_FALSE(tween.isActive());
        // Updates after the end must neither write nor complete again, hence the unchanged count
        // of values and the single completion.
        run(3, 0.25f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(values.size(), c.endingUpdate);
    }
}

TEST_F(TweenSystemTest, WritesEasedValuesAndDefaultsToOutQuad) {
    recorded(0.0f, 10.0f, 1.0f);
    // Quarters are exact in binary floating point, so the linear values can be compared without a
    // tolerance.
    run(4, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));

    values.clear();
    // No ease is set here, so the default applies: OutQuad at half time gives 1 - (1 - 0.5)^2 =
    // 0.75, which is 7.5 of 10.
    tweens.floatTo(0.0f, 10.0f, 1.0f, [this](float v) { values.push_back(v); });
    run(1, 0.5f);
    EXPECT_FLOAT_EQ(values.back(), 7.5f);
}

TEST_F(TweenSystemTest, DelayHoldsTheStartAndCarriesLeftoverTime) {
    recorded(0.0f, 10.0f, 1.0f).setDelay(0.5f);
    run(1, 0.25f);
    EXPECT_TRUE(values.empty());
    // The delay has 0.25 s left, so 0.375 s leaves 0.125 s for the tween itself: 1.25 of 10.
    run(1, 0.375f);  // 0.125 s past the delay
    EXPECT_EQ(values, (std::vector<float>{1.25f}));
}

TEST_F(TweenSystemTest, TakesTheStartValueWhenTheDelayIsOver) {
    TestImage image;
    image.alpha = 1.0f;
    tweens.fadeTo(image, 0.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    run(1, 0.25f);
    EXPECT_EQ(image.alpha, 1.0f);
    image.alpha = 0.5f;  // changed after the tween was made, before it started
    // The first of these two updates uses up the delay and the second moves a quarter of the way
    // from 0.5 to 0, giving 0.375. A start taken when the tween was made would give 0.75.
    run(2, 0.25f);
    EXPECT_FLOAT_EQ(image.alpha, 0.375f);
    run(3, 0.25f);
    EXPECT_EQ(image.alpha, 0.0f);
}

TEST_F(TweenSystemTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = -1.0f;
    float real = -1.0f;
    const Tween scaledTween =
        tweens.floatTo(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    const Tween realTween = tweens.floatTo(0.0f, 1.0f, 1.0f, [&](float v) { real = v; })
                                .setEase(Ease::Linear)
                                .setUpdateReal(true);
    for (int i = 0; i < 4; ++i) {
        // The first argument is scaled time and the second real time; only the tween with
        // setUpdateReal(true) follows the second.
        tweens.update(0.0f, 0.25f);  // time scale 0
    }
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(realTween.isActive());
    // A zero delta still writes the start value, so scaled has gone from -1 to 0 although no time
    // has passed for it.
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(scaledTween.elapsed(), 0.0f);
    EXPECT_TRUE(scaledTween.isPlaying());
}

TEST_F(TweenSystemTest, LoopsRestartOrGoBackAndCarryLeftoverTime) {
    struct Case {
        const char* name;
        LoopType type;
        float delta;
        std::vector<float> expected;
        float final;
    };
    // At a loop boundary Restart writes the start of the next loop (0.0) and Yoyo the turning
    // point (1.0). In the uneven case 0.75 s is 0.25 s into the second loop, so 0.5; the third
    // step passes the 1 s total and is held at 1.0.
    const Case cases[] = {
        {"restart", LoopType::Restart, 0.25f, {0.5f, 0.0f, 0.5f, 1.0f}, 1.0f},
        {"yoyo", LoopType::Yoyo, 0.25f, {0.5f, 1.0f, 0.5f, 0.0f}, 0.0f},
        {"restart, uneven steps", LoopType::Restart, 0.375f, {0.75f, 0.5f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        completions = 0;
        recorded(0.0f, 1.0f, 0.5f).setLoops(2, c.type);
        // Stops one update before the end, which shows that crossing from the first loop to the
        // second does not count as a completion.
        run(static_cast<int>(c.expected.size()) - 1, c.delta);
        EXPECT_EQ(completions, 0);
        run(1, c.delta);
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(values.back(), c.final);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(TweenSystemTest, EndlessYoyoColourGoesBackAndForthAndNeverCompletes) {
    TestMaterial material;
    material.color = Color::blue();
    const Tween pulse = tweens.colorTo(material, Color::red(), 0.35f)
                            .setEase(Ease::Linear)
                            .setLoops(-1, LoopType::Yoyo)
                            .onComplete([this] { ++completions; });
    // Each 0.35 s step lands on a turning point. Exact equality over 50 cycles shows that rounding
    // errors do not build up over the loops.
    for (int cycle = 0; cycle < 50; ++cycle) {
        run(1, 0.35f);
        EXPECT_EQ(material.color, Color::red());
        run(1, 0.35f);
        EXPECT_EQ(material.color, Color::blue());
    }
    run(1, 0.175f);
    EXPECT_NEAR(material.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(material.color.b, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(pulse.isPlaying());

    // An endless tween never completes by itself, but kill(true) still writes its end colour, here
    // from half way, and calls onComplete once.
    pulse.kill(true);
    EXPECT_EQ(material.color, Color::red());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, KillEndsNowAndOnlyCompleteWritesTheEndAndCompletes) {
    struct Case {
        bool complete;
        float delay;
        std::vector<float> expected;
        int completions;
    };
    const Case cases[] = {
        {false, 0.0f, {2.5f}, 0},
        {true, 0.0f, {2.5f, 10.0f}, 1},
        {true, 5.0f, {10.0f}, 1},  // still waiting for its delay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "complete " << c.complete << " delay " << c.delay);
        values.clear();
        completions = 0;
        const Tween tween = recorded(0.0f, 10.0f, 1.0f).setDelay(c.delay);
        // With no delay this writes 2.5; with the 5 s delay it writes nothing, so the 10.0 in the
        // third case comes from kill alone.
        run(1, 0.25f);
        tween.kill(c.complete);
        tween.kill(true);  // stale now: nothing more
        run(4, 0.25f);
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(tween.isActive());
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(TweenSystemTest, KillAllEndsEveryTweenThatExists) {
    for (int i = 0; i < 3; ++i) {
        recorded(0.0f, 10.0f, 1.0f);
    }
    run(1, 0.25f);
    tweens.killAll();
    EXPECT_EQ(tweens.activeCount(), 0u);
    run(4, 0.25f);
    // One value from each tween's single update; killAll without an argument writes no end values
    // and calls no completions.
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(completions, 0);

    values.clear();
    int madeLater = 0;
    for (int i = 0; i < 3; ++i) {
        // This replaces the onComplete set by recorded, so three tweens give three completions,
        // not six. Each callback makes a new tween while killAll is still working.
        recorded(0.0f, 10.0f, 1.0f).onComplete([this, &madeLater] {
            ++completions;
            tweens.floatTo(0.0f, 1.0f, 1.0f, [&madeLater](float) { ++madeLater; });
        });
    }
    // Only tweens that exist when the call begins are ended. The three made inside the callbacks
    // must survive it, or ending tweens could go on without limit.
    tweens.killAll(true);
    EXPECT_EQ(values, (std::vector<float>{10.0f, 10.0f, 10.0f}));
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(tweens.activeCount(), 3u);  // made by the completions; they keep running
    run(1, 0.25f);
    EXPECT_EQ(madeLater, 3);
}

TEST_F(TweenSystemTest, KillingDuringAnUpdateIsSafe) {
    float a = -1.0f;
    float c = -1.0f;
    Tween first;
    Tween third;
    // The handles are declared before the tweens because second's callback refers to them.
    // Creation order matters too: the checks rely on first running before second, and third after
    // it.
    first = tweens.floatTo(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).setEase(Ease::Linear);
    const Tween second = tweens.floatTo(0.0f, 1.0f, 1.0f, [](float) {}).onUpdate([&] {
        first.kill();
        third.kill();
    });
    third = tweens.floatTo(0.0f, 1.0f, 1.0f, [&](float v) { c = v; });
    // Replaces the earlier callback with one that also kills its own tween while that callback is
    // running. The handles are captured by reference, so third is read at call time.
    second.onUpdate([&] {
        first.kill();
        third.kill();
        second.kill();
    });
    run(1, 0.25f);
    EXPECT_EQ(a, 0.25f);  // ran before it was killed
    EXPECT_EQ(c, -1.0f);  // killed before its turn
    EXPECT_EQ(tweens.activeCount(), 0u);
    run(1, 0.25f);
    EXPECT_EQ(a, 0.25f);
}

TEST_F(TweenSystemTest, RestartGoesBackToTheBeginningIncludingTheDelay) {
    const Tween tween = recorded(0.0f, 10.0f, 1.0f).setDelay(0.25f);
    run(3, 0.25f);
    EXPECT_EQ(values.back(), 5.0f);
    tween.restart();
    EXPECT_EQ(tween.elapsed(), 0.0f);
    values.clear();
    run(4, 0.25f);  // the first update only uses up the delay again
    // The 0.25 s delay ends with no time left over, so that update writes the start value 0.0.
    // Three more reach 0.75 s, and the fifth completes.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f}));
    EXPECT_EQ(completions, 0);
    run(1, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, AKeptTweenCanBeRestartedAfterItFinished) {
    // Without auto-kill a finished tween keeps its slot: it is active but not playing. It stays
    // until killed, which is why the test ends with an explicit kill.
    const Tween tween = recorded(0.0f, 10.0f, 0.5f).setAutoKill(false);
    run(2, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.isActive());
    EXPECT_FALSE(tween.isPlaying());
    tween.play();  // finished stays finished
    run(1, 0.25f);
    EXPECT_EQ(values.size(), 2u);

    tween.restart();
    run(2, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{5.0f, 10.0f, 5.0f, 10.0f}));
    EXPECT_EQ(completions, 2);
    tween.kill();
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSystemTest, PauseHoldsAndPlayResumes) {
    const Tween tween = recorded(0.0f, 10.0f, 1.0f);
    run(1, 0.25f);
    tween.pause();
    run(4, 0.25f);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isActive());
    tween.play();
    run(1, 0.25f);
    EXPECT_EQ(values.back(), 5.0f);

    tweens.pauseAll();
    run(2, 0.25f);
    // Paused updates add no time: two played quarters make 0.5 s. The two updates after playAll
    // then reach the full second.
    EXPECT_EQ(tween.elapsed(), 0.5f);
    tweens.playAll();
    run(2, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, APausedEndlessPulseRestartsFromItsStartColour) {
    TestMaterial material;
    material.color = Color::blue();
    const Tween pulse = tweens.colorTo(material, Color::red(), 0.5f)
                            .setEase(Ease::Linear)
                            .setLoops(-1, LoopType::Yoyo)
                            .pause();
    run(3, 0.25f);
    EXPECT_EQ(material.color, Color::blue());
    pulse.restart();
    // 0.75 s is half way through the second, backward leg, so red and blue are mixed equally.
    run(3, 0.25f);  // red at 0.5 s, then back
    EXPECT_NEAR(material.color.r, 0.5f, 1e-5f);
    pulse.pause();
    material.color = Color::blue();
    pulse.restart();
    // Counted from zero again, 0.5 s is the red turning point. Had the time run on from 0.75 s,
    // 1.25 s would fall half way through a leg.
    run(2, 0.25f);
    EXPECT_EQ(material.color, Color::red());
}

TEST_F(TweenSystemTest, EndsQuietlyWhenItsTargetIsDestroyed) {
    int writes = 0;
    auto label = std::make_unique<TestLabel>("100", &writes);
    tweens.textTo(*label, "200", 1.0f).onComplete([this] { ++completions; });

    auto owner = std::make_unique<TestImage>();
    int floatWrites = 0;
    // A plain float tween has no target of its own; setTarget ties its life to the image's handle.
    tweens.floatTo(0.0f, 1.0f, 1.0f, [&floatWrites](float) { ++floatWrites; })
        .setTarget(owner->handleId())
        .onComplete([this] { ++completions; });

    run(1, 0.25f);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(floatWrites, 1);
    label.reset();
    owner.reset();
    // Two seconds would finish both 1 s tweens, so unchanged counters show that they ended with
    // their targets, without a last write or a completion.
    run(8, 0.25f);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(floatWrites, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenHandle, AStaleHandleDoesNothingEvenAfterItsSlotIsReused) {
    // With room for one tween, the second must take the slot of the killed one, so only the handle
    // can tell the two apart.
    TweenSystem tweens(1);
    const Tween old = tweens.floatTo(0.0f, 1.0f, 1.0f, [](float) {});
    old.kill();
    float value = -1.0f;
    const Tween current =
        tweens.floatTo(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).setEase(Ease::Linear);
    ASSERT_EQ(tweens.capacity(), 1u);  // the same slot

    old.pause().setDelay(10.0f).setLoops(-1).setEase(Ease::InBack).restart();
    old.kill(true);
    EXPECT_FALSE(old.isActive());
    EXPECT_FALSE(old.isPlaying());
    EXPECT_EQ(old.duration(), 0.0f);
    tweens.update(0.5f, 0.5f);
    // Had the stale calls reached the new tween, the 10 s delay would have left value at -1, and
    // kill(true) would have set it to 1.
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(current.isPlaying());

    const Tween none;
    none.kill();
    EXPECT_FALSE(none.isActive());
}

TEST(TweenHandle, HandlesOfOneSystemDoNotReachAnother) {
    // Held by pointer so that the first system can be destroyed before the second is built.
    auto first = std::make_unique<TweenSystem>(4);
    const Tween stale = first->floatTo(0.0f, 1.0f, 1.0f, [](float) {});
    first.reset();
    TweenSystem second(4);  // may take over the first one's number
    const Tween live = second.floatTo(0.0f, 1.0f, 1.0f, [](float) {});
    stale.kill();
    EXPECT_FALSE(stale.isActive());
    EXPECT_TRUE(live.isActive());
}

TEST_F(TweenSystemTest, TextTweenOverwritesTheCurrentTextAndHandsOnTheRichFlag) {
    TestLabel coins("0");
    tweens.textTo(coins, "9500", 1.0f, true).setEase(Ease::Linear);
    coins.text = "10000";  // the start text is read when the tween starts
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        tweens.update(0.25f, 0.25f);
        shown.push_back(coins.text);
    }
    // New characters replace old ones from the left: one of four placed gives 9 + 0000, two give
    // 95 + 000. The longer start text is down to the end's length by 0.75 s.
    EXPECT_EQ(shown, (std::vector<std::string>{"90000", "95000", "9500", "9500"}));
    EXPECT_TRUE(coins.rich);
    EXPECT_EQ(tweens.activeCount(), 0u);

    TestLabel unit("伏/秒");
    tweens.textTo(unit, "一二三四", 1.0f, false).setEase(Ease::Linear);
    tweens.update(0.5f, 0.5f);
    // Progress counts characters, not bytes: two of four are placed and the start's third remains.
    // In UTF-8, cutting the start text at byte 6 would split that last character.
    EXPECT_EQ(unit.text, "一二秒");
    EXPECT_FALSE(unit.rich);
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(unit.text, "一二三四");
}

// What a screen asks before it counts as settled: only tweens that will end, and only until
// they wrote their end; a delay still to wait out counts as under way.
TEST_F(TweenSystemTest, IsWritingATargetUntilAnEndingTweenWroteItsEnd) {
    TestLabel coins("0");
    TestLabel other("0");
    TestImage cursor;
    const Tween count = tweens.textTo(coins, "500", 0.5f).setDelay(0.25f);
    tweens.fadeTo(cursor, 0.0f, 0.25f);
    EXPECT_TRUE(tweens.isWriting(coins));
    EXPECT_FALSE(tweens.isWriting(other));
    EXPECT_TRUE(tweens.isWriting(cursor));
    // Ends the text tween's delay and, in the same step, the whole 0.25 s fade.
    run(1, 0.25f);
    EXPECT_TRUE(tweens.isWriting(coins));  // its delay just ended
    EXPECT_FALSE(tweens.isWriting(cursor));
    count.pause();
    // A paused tween does not count as writing, since it will not end unless something plays it
    // again.
    EXPECT_FALSE(tweens.isWriting(coins));
    count.play();
    run(2, 0.25f);
    EXPECT_EQ(coins.text, "500");
    EXPECT_FALSE(tweens.isWriting(coins));

    tweens.fadeTo(cursor, 1.0f, 0.25f).setLoops(-1, LoopType::Yoyo);
    EXPECT_FALSE(tweens.isWriting(cursor));  // endless: never settles
}

TEST_F(TweenSystemTest, ScrambledTextShowsDigitsUntilTheExactEndText) {
    // Each call builds its own system and seeds its random generator before the tween is made, so
    // the digits depend on the seed alone.
    auto play = [](uint64_t seed) {
        TweenSystem system(4);
        system.random().reseed(seed);
        TestLabel coins("10000");
        system.textTo(coins, "25300", 1.0f, true, ScrambleMode::Numerals).setEase(Ease::Linear);
        std::vector<std::string> shown;
        for (int i = 0; i < 10; ++i) {
            system.update(0.1f, 0.1f);
            shown.push_back(coins.text);
        }
        return shown;
    };
    const std::vector<std::string> shown = play(42);
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]);
        // Integer division takes the halves down: at p = 0.3, 3 / 2 = 1, so only the leading 2 is
        // required, and a second placed character passes as well.
        const size_t placed = (i + 1) / 2;  // round(p * 5) at p = 0.1 .. 0.9
        ASSERT_EQ(shown[i].size(), 5u);
        EXPECT_EQ(shown[i].substr(0, placed), std::string("25300").substr(0, placed));
        for (char digit : shown[i]) {
            EXPECT_TRUE(digit >= '0' && digit <= '9');
        }
    }
    EXPECT_EQ(shown.back(), "25300");
    EXPECT_EQ(play(42), shown);
    EXPECT_NE(play(43), shown);
}

TEST_F(TweenSystemTest, ATweenMadeInACompletionCallbackStartsOnTheNextUpdate) {
    int laterWrites = 0;
    // Both tweens have zero duration and so end on their first update. Were the inner one run in
    // the same update that made it, laterWrites would already be 1.
    tweens.floatTo(0.0f, 1.0f, 0.0f, [](float) {}).onComplete([this, &laterWrites] {
        tweens.floatTo(0.0f, 1.0f, 0.0f, [&laterWrites](float) { ++laterWrites; });
    });
    run(1, 0.25f);
    EXPECT_EQ(laterWrites, 0);
    EXPECT_EQ(tweens.activeCount(), 1u);
    run(1, 0.25f);
    EXPECT_EQ(laterWrites, 1);
}

TEST(TweenCapacity, GrowsPastItsCapacityWithOneWarning) {
    // Set up before the system so that it is already capturing when the pool first outgrows its
    // two slots.
    LogCapture log;
    TweenSystem tweens(2);
    int writes = 0;
    for (int i = 0; i < 9; ++i) {
        tweens.floatTo(0.0f, 1.0f, 0.5f, [&writes](float) { ++writes; });
    }
    EXPECT_EQ(log.count("capacity"), 1u);
    EXPECT_GE(tweens.capacity(), 9u);
    tweens.update(0.5f, 0.5f);
    // Nine writes from one update show that the tweens made before the pool grew were kept, and
    // that none ran twice.
    EXPECT_EQ(writes, 9);

    // Raising the capacity on request adds no warning; the count checked at the end is still the
    // one from growing on demand.
    tweens.setCapacity(1000);
    EXPECT_EQ(tweens.capacity(), 1000u);
    tweens.setCapacity(10);  // never shrinks
    EXPECT_EQ(tweens.capacity(), 1000u);
    EXPECT_EQ(log.count("capacity"), 1u);
}

}  // namespace
}  // namespace engine
