// The screens' group of Extensions: placing UI in the world and the coin fly-in animations.
#include <cstdint>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "game/common/Extensions.h"
#include "game/flow/UiManager.h"

namespace {

constexpr int32_t kHeadHitCoins = 15;
constexpr const char* kHeadHitCaption = "Head Hit!\n +15 Coins";

}  // namespace

engine::Vector3 Extensions::SetHandlePositionScreenSpace(float planeDistance,
                                                         const engine::Camera& canvasCamera) {
    return engine::ScreenSpace::worldAtPointer(canvasCamera, planeDistance);
}

engine::Vector3 Extensions::SetHandlePositionScreenSpace(const engine::RectTransform& screenPos,
                                                         float planeDistance,
                                                         const engine::Camera& canvasCamera) {
    // Only x and y of the screen point are used below; its own depth is dropped and planeDistance
    // takes its place.
    const engine::Vector3 screen =
        canvasCamera.worldToScreenPoint(screenPos.transform().position());
    return engine::ScreenSpace::worldAt(canvasCamera, {screen.x, screen.y}, planeDistance);
}

// With a rect of 100 by 50, scale 2, pivot (0.5, 0.5) and position (300, 200), the size becomes
// 200 by 100 and the corner (200, 150).
engine::Rect Extensions::RectTransformToScreenSpace(const engine::RectTransform& transform) {
    const engine::Vector3 scale = transform.transform().lossyScale();
    const engine::Vector2 rectSize = transform.rect().size();
    const engine::Vector2 size{rectSize.x * scale.x, rectSize.y * scale.y};
    const engine::Vector3 position = transform.transform().position();
    return engine::Rect{position.x - size.x * transform.pivot.x,
                        position.y - size.y * transform.pivot.y, size.x, size.y};
}

bool Extensions::IsPointerOverUIObject() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return false;
    }
    // Asked without a finger id, this is the mouse test; it settles the answer before touches are
    // looked at.
    if (events->isPointerOverElement()) {
        return true;
    }
    if (engine::Input::touchCount() == 0) {
        return false;
    }
    // Touch 0 may be read here because the count was checked just above.
    const engine::Touch& first = engine::Input::touch(0);
    if (first.phase != engine::TouchPhase::Began) {
        return false;
    }
    // A selected element is enough on its own: the touch then counts as over the UI wherever it
    // landed.
    return events->isPointerOverElement(first.fingerId) || events->currentSelected() != nullptr;
}

engine::Ref<engine::Animation> Extensions::GetAnimFromList(
    const std::vector<engine::Ref<engine::Animation>>& anims) {
    if (anims.empty()) {
        return {};
    }
    // The fallback for when every entry is playing.
    engine::Ref<engine::Animation> pick = anims.front();
    // The loop runs to the end without a break, so later idle entries replace earlier ones: for
    // idle, playing, idle the third is picked.
    for (const engine::Ref<engine::Animation>& anim : anims) {
        if (!anim || !anim->isPlaying()) {
            pick = anim;
        }
    }
    return pick;
}

void Extensions::PlayRealAnim(const std::vector<engine::Ref<engine::Animation>>& allAnim) {
    const engine::Ref<engine::Animation> pick = GetAnimFromList(allAnim);
    // The list may hold destroyed entries and GetAnimFromList can return one, so the pick is
    // tested before use.
    if (pick) {
        pick->play();
    }
}

void Extensions::PlayRealAnim(const std::vector<engine::Ref<engine::Animation>>& allAnim,
                              engine::Vector3 targetPos) {
    const engine::Ref<engine::Animation> pick = GetAnimFromList(allAnim);
    if (!pick) {
        return;
    }
    // Moved before play() so that the animation starts at the target.
    pick->transform().setPosition(targetPos);
    pick->play();
}

void Extensions::PlayRealAnim(const std::vector<engine::Ref<engine::Animation>>& allAnim,
                              int32_t& /*score*/) {
    // Returns before the coins are added: an empty list gives no award, while a list whose pick is
    // destroyed still does.
    if (allAnim.empty()) {
        return;
    }
    const engine::Ref<engine::Animation> pick = GetAnimFromList(allAnim);
    if (pick) {
        pick->play();
    }
    // ClampedSum holds the total at the top of the int32 range: 2147483640 plus 15 gives
    // 2147483647 instead of wrapping negative.
    UiManager::SetTotalCoins(ClampedSum(UiManager::TotalCoins(), kHeadHitCoins));
    if (!pick) {
        return;
    }
    const auto& children = pick->transform().children();
    if (children.empty()) {
        return;
    }
    // Only the first child is looked at; if it has no label, the coins and the animation stand
    // without a caption.
    if (engine::Label* label = children.front()->sceneObject().component<engine::Label>()) {
        label->setText(kHeadHitCaption);
    }
}
