/*
 * Warns that the carried cable is nearly at full stretch by pulsing its material and showing a
 * marker. onFrame follows the cable in the character's hand: setUp prepares a paused pulse when
 * one appears, and the pulse is stopped and the renderer forgotten when it goes. In between, the
 * player's restriction flag and radius factor decide when ChangeColor switches the warning.
 */
#include "game/grid/RopeColor.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace {
// One way of the pulse: red at 0.35 s, its own colour again at 0.7 s.
constexpr float kPulseSeconds = 0.35f;
}  // namespace

const engine::Rope* RopeColor::carriedRope() const {
    const PlayerController* player = playerController.get();
    if (player == nullptr) {
        return nullptr;
    }
    const WireHandle* hand = player->wireHandle.get();
    return hand != nullptr ? hand->rope.get() : nullptr;
}

void RopeColor::setUp() {
    const engine::Rope* rope = carriedRope();
    if (rope == nullptr) {
        return;
    }
    engine::MeshRenderer* renderer = rope->sceneObject().component<engine::MeshRenderer>();
    if (renderer == nullptr || renderer->material(0) == nullptr) {
        return;
    }
    // Set only after the renderer and its material are found. Until then meshRenderer stays empty
    // and onFrame tries again on the next frame.
    meshRenderer = renderer;
    meshMaterial = renderer->material(0);
    // Read before the pulse can run, otherwise a tinted colour would be restored later.
    originalColor = meshMaterial->color();
    // The previous cable's pulse is never restarted; free its slot.
    tweenAnim.kill();
    tweenAnim = engine::TweenSystem::main()
                    .colorTo(*meshMaterial, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, kPulseSeconds)
                    .setEase(engine::Ease::Linear)
                    .setLoops(-1, engine::LoopType::Yoyo)
                    .pause();
    maxRopeIndicator = playerController->maxRopeIndicator;
}

void RopeColor::ChangeColor(bool state) {
    animating = state;
    if (state) {
        tweenAnim.restart();
    } else {
        // Paused first, so the tween can't write over the restored colour.
        tweenAnim.pause();
        if (meshMaterial != nullptr) {
            meshMaterial->setColor(originalColor);
        }
    }
    if (engine::SceneObject* marker = maxRopeIndicator.get()) {
        marker->setActive(state);
    }
}

void RopeColor::onStart() {
    if (carriedRope() != nullptr) {
        setUp();
    }
}

void RopeColor::onFrame() {
    const bool carrying = carriedRope() != nullptr;
    if (!meshRenderer && carrying) {
        setUp();
    } else if (!carrying && meshRenderer) {
        // Must come before the reset: the tween and material still belong to the cable that left
        // the hand, which gets its own colour back here.
        ChangeColor(false);
        meshRenderer.reset();
        if (engine::SceneObject* marker = maxRopeIndicator.get();
            marker != nullptr && marker->activeInHierarchy()) {
            marker->setActive(false);
        }
    }
    const PlayerController* player = playerController.get();
    // A carried rope is only found through a player, so carrying also guarantees that player isn't
    // null.
    if (meshRenderer && carrying && player->restrictMov) {
        const float threshold = minMaxRadiusFactor.x;
        // A factor of exactly 0.8 counts as inside: the pulse stops there and starts only above
        // it. Checking animating keeps the pulse from restarting every frame.
        if (animating && player->radiusFactor <= threshold) {
            ChangeColor(false);
        } else if (!animating && player->radiusFactor > threshold) {
            ChangeColor(true);
        }
        return;
    }
    if (meshRenderer) {
        ChangeColor(false);
    }
}

void RopeColor::onDestroy() {
    tweenAnim.kill();
}

void RopeColor::onCopied(const engine::CopyMap& map) {
    map.remap(playerController);
}
