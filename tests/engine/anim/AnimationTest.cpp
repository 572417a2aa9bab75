/*
 * Plays small hand-computed clips on objects in a headless scene and checks the values that reach
 * transforms, active flags and a custom component. The tests that play clips build their objects
 * inside the runner's load callback, keep pointers to them, call play() and then advance fixed
 * quarter-second frames. Sampled values follow from the number of frames stepped, not from real
 * time. Most clips share one zigzag curve, whose expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// x goes 0 -> 10 -> 4 over two seconds, straight lines between the keys.
Curve zigzag() {
    // Each key is time, value, slope coming in, slope going out. The middle key turns from 10 to
    // -6 per second, so at 1.5 s the value is 10 - 6 * 0.5 = 7.
    return Curve{
        {0.0f, 0.0f, 10.0f, 10.0f}, {1.0f, 10.0f, 10.0f, -6.0f}, {2.0f, 4.0f, -6.0f, -6.0f}};
}

// The empty path targets the object that carries the Animation itself.
std::shared_ptr<AnimationClip> zigzagClip(WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>("zigzag", wrap);
    clip->addTrack("", AnimatedProperty::LocalPositionX, zigzag());
    return clip;
}

// Something a clip can key without the animation library knowing it, like an image's alpha.
struct Tint : Component {
    // Starts away from the 0 of the first key, so reading 0 right after play() proves that the key
    // was applied.
    float alpha = 1.0f;
};

// The tracks end at 0.5 and 2 seconds, and the longer one sets the clip's length.
TEST(AnimationClip, TracksStretchTheLengthToTheirLastKey) {
    AnimationClip clip("c", WrapMode::Once);
    clip.addTrack("", AnimatedProperty::LocalScaleX, Curve::linear(0.0f, 1.0f, 0.5f, 2.0f));
    clip.addTrack("a", AnimatedProperty::LocalPositionY, zigzag());
    EXPECT_FLOAT_EQ(clip.length, 2.0f);
}

TEST(Animation, SamplesTheClipAtThePlayTimeFollowingItsWrapMode) {
    struct Case {
        WrapMode wrap;
        float playTime;
        float x;
        bool playing;
    };
    const Case cases[] = {
        {WrapMode::Once, 0.0f, 0.0f, true},   // first key, applied by play() itself
        {WrapMode::Once, 0.5f, 5.0f, true},   // between keys
        {WrapMode::Once, 1.0f, 10.0f, true},  // on a key
        {WrapMode::Once, 1.5f, 7.0f, true},
        {WrapMode::Once, 2.0f, 4.0f, false},     // the end: last keys, stopped
        {WrapMode::Once, 3.0f, 4.0f, false},     // stays at the end
        {WrapMode::Loop, 2.5f, 5.0f, true},      // wrapped to 0.5
        {WrapMode::Loop, 4.0f, 0.0f, true},      // two whole turns
        {WrapMode::PingPong, 2.5f, 7.0f, true},  // on the way back: 1.5
        {WrapMode::PingPong, 4.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.wrap)) + " at " +
                     std::to_string(c.playTime));
        HeadlessRunner runner;
        Animation* animation = nullptr;
        runner.load([&](Scene& scene) {
            animation = &scene.createObject("mover").addComponent<Animation>();
            animation->addClip(zigzagClip(c.wrap));
        });
        runner.step(0.25f);
        ASSERT_TRUE(animation->play());
        // Quarter seconds are exact in binary, so the play time lands exactly on the case.
        const int frames = static_cast<int>(c.playTime / 0.25f);
        // A play time of 2.5 takes 10 frames. With a two-second clip, Loop then samples 2.5 - 2 =
        // 0.5 and PingPong 4 - 2.5 = 1.5. For time 0 no frame runs, so the value checked is the
        // one play() set.
        runner.steps(frames, 0.25f);
        EXPECT_FLOAT_EQ(animation->transform().localPosition().x, c.x);
        EXPECT_EQ(animation->isPlaying(), c.playing);
        // Only a Once clip that is still running counts as heading for an end; the repeating modes
        // never do.
        EXPECT_EQ(animation->isPlayingToAnEnd(), c.playing && c.wrap == WrapMode::Once);
    }
}

TEST(Animation, PlaysClipsByNameAndStopsWhereItIs) {
    HeadlessRunner runner;
    Animation* animation = nullptr;
    runner.load([&](Scene& scene) {
        animation = &scene.createObject("mover").addComponent<Animation>();
        animation->addClip(zigzagClip(WrapMode::Loop));
        auto grow = std::make_shared<AnimationClip>("grow", WrapMode::Once);
        grow->addTrack("", AnimatedProperty::LocalScaleY, Curve::linear(0.0f, 1.0f, 1.0f, 3.0f));
        animation->addClip(grow);
    });
    // An unknown name is refused and starts nothing.
    EXPECT_FALSE(animation->play("missing"));
    EXPECT_FALSE(animation->isPlaying());

    ASSERT_TRUE(animation->play("grow"));
    EXPECT_TRUE(animation->isPlaying("grow"));
    EXPECT_FALSE(animation->isPlaying("zigzag"));
    // Half a second into a scale going from 1 to 3 gives 2. Had stop() not held, the two further
    // frames below would bring it to 3.
    runner.steps(2, 0.25f);
    EXPECT_FLOAT_EQ(animation->transform().localScale().y, 2.0f);
    animation->stop();
    runner.steps(2, 0.25f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->transform().localScale().y, 2.0f);

    ASSERT_TRUE(animation->play());  // the default clip is the first one added
    EXPECT_TRUE(animation->isPlaying("zigzag"));
}

// Paths are relative to the object with the Animation and leave out its own name: the label under
// the panel is "panel/label", not "popup/panel/label".
TEST(Animation, KeysChildrenByPathIncludingCustomAndActiveTracks) {
    HeadlessRunner runner;
    Animation* animation = nullptr;
    Tint* tint = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* dial = nullptr;
    runner.load([&](Scene& scene) {
        SceneObject& root = scene.createObject("popup");
        SceneObject& panel = scene.createObject("panel", &root.transform());
        tint = &scene.createObject("label", &panel.transform()).addComponent<Tint>();
        badge = &scene.createObject("badge", &root.transform());
        dial = &scene.createObject("dial", &root.transform());
        auto clip = std::make_shared<AnimationClip>("show", WrapMode::Once);
        // The setter dereferences the component without a check, so the object at this path must
        // have a Tint.
        clip->addCustomTrack(
            "panel/label", Curve::linear(0.0f, 0.0f, 1.0f, 1.0f),
            [](SceneObject& target, float value) { target.component<Tint>()->alpha = value; });
        // A step: hidden until half way.
        clip->addTrack("badge", AnimatedProperty::Active,
                       Curve{{0.0f, 0.0f, 0.0f, kInfinity}, {0.5f, 1.0f, kInfinity, 0.0f}});
        clip->addTrack("dial", AnimatedProperty::LocalEulerZ,
                       Curve::linear(0.0f, 0.0f, 1.0f, 90.0f));
        animation = &root.addComponent<Animation>();
        animation->addClip(clip);
    });
    animation->play();
    EXPECT_FLOAT_EQ(tint->alpha, 0.0f);
    EXPECT_FALSE(badge->activeSelf());
    // At 0.25 s a straight line would already be half way to 1 on the badge's track; the infinite
    // slopes hold it at 0 until the key at 0.5, which itself counts as active.
    runner.steps(1, 0.25f);
    EXPECT_FLOAT_EQ(tint->alpha, 0.25f);
    EXPECT_FALSE(badge->activeSelf());
    runner.steps(1, 0.25f);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_NEAR(dial->transform().localEulerAngles().z, 45.0f, 1e-3f);
    // Four more frames take the time to 1.5, past the one-second clip, so the last keys stay
    // applied and playback has ended.
    runner.steps(4, 0.25f);
    EXPECT_FLOAT_EQ(tint->alpha, 1.0f);
    EXPECT_NEAR(dial->transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST(Animation, RunsInScaledTimeAndStopsWhenItsObjectGoesInactive) {
    HeadlessRunner runner;
    Animation* animation = nullptr;
    runner.load([&](Scene& scene) {
        animation = &scene.createObject("mover").addComponent<Animation>();
        animation->addClip(zigzagClip(WrapMode::Loop));
    });
    animation->play();
    Time::setTimeScale(0.5f);
    // Two quarter seconds at half speed are 0.25 s of play time, and 10 per second gives 2.5.
    runner.steps(2, 0.25f);
    // The scale is static state shared with the other tests, so it is put back before anything is
    // checked.
    Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(animation->transform().localPosition().x, 2.5f);
    // A looping clip has no end of its own, so only the deactivation can have stopped it.
    animation->sceneObject().setActive(false);
    EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
}  // namespace engine
