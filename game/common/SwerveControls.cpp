/*
 * Moves a transform along x from pointer travel. UpdateInput works as a small drag cycle around
 * previousX: the press records it, and each held frame applies the difference and records it
 * again. SwerveComtrols does a similar step from a touch delta and a position passed in.
 */
#include "game/common/SwerveControls.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "game/common/NumberText.h"

namespace {
constexpr int kPrimaryButton = 0;
}  // namespace

engine::Vector3 SwerveControls::GetNormalizedScreenPosition() const {
    const engine::Vector3 m = engine::Input::mousePosition();
    // Screen sizes are at least one pixel, so the divisions are safe.
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const float x = (m.x + static_cast<float>(w / 2)) / static_cast<float>(w) - 0.5f;
    const float y = (m.y + static_cast<float>(h / 2)) / static_cast<float>(h) - 0.5f;
    return {x, y, m.z};
}

void SwerveControls::UpdateInput() {
    engine::Transform* target = toDrag.get();
    if (target == nullptr) {
        return;
    }
    if (engine::Input::mouseButtonDown(kPrimaryButton)) {
        // The press frame only records the pointer, so the target does not jump by the distance
        // from where the last drag ended.
        previousX = GetNormalizedScreenPosition().x;
        return;
    }
    if (!engine::Input::mouseButton(kPrimaryButton)) {
        return;
    }
    const float x = GetNormalizedScreenPosition().x;
    const engine::Vector3 q = target->position();
    // Only the difference of two normalised values counts, so a constant offset in them cancels
    // out.
    const float moved = q.x + (x - previousX) * sensitivity * engine::Time::delta();
    const float newX = engine::clamp(moved, minMove, maxMove);
    target->setPosition(engine::Vector3{newX, q.y, q.z});
    // Recorded even when the move was clamped, so reversing at a limit moves the target back at
    // once.
    previousX = x;
}

void SwerveControls::SwerveComtrols(engine::Vector3 position, engine::Transform& current) {
    const float s = _touch.deltaPosition.x * engine::Time::delta();
    std::string line = NumberText::General(s);
    line += ":Delta Pos";
    engine::Log::info(line);
    current.setPosition(
        engine::Vector3{engine::clamp(position.x + s, minMove, maxMove), position.y, position.z});
}
