/*
 * Eases a camera toward the centre of the current state's targets plus that state's offset. The
 * late step checks the game state, picks the entry by index, boxes its live targets and damps the
 * position; a failed check along the way leaves position and velocity untouched. The camera's
 * rotation is not written here.
 */
#include "game/common/MtCameraSys.h"

#include <cstddef>

#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "game/flow/UiManager.h"

void MtCameraSys::onLateFrame() {
    if (cameraProperties.empty() || !CanFollow()) {
        return;
    }
    CameraStateMove(stateOfCamera);
}

void MtCameraSys::Move() {
    CameraStateMove(stateOfCamera);
}

bool MtCameraSys::CanFollow() const {
    // Without a live coordinator the game counts as being in its splash state.
    const GameState state =
        UiManager::Instance ? UiManager::Instance->StateOfGame() : GameState::Splash;
    return UiManager::IsPlaying() || UiManager::ClosedGamePlay() || state == GameState::Splash;
}

void MtCameraSys::CameraStateMove(CameraState state) {
    const size_t index = static_cast<size_t>(state);
    // A state without an entry is a set-up fault; the camera stays where it is.
    if (index >= cameraProperties.size()) {
        return;
    }
    engine::Camera* camera = willMoveThis.get();
    if (camera == nullptr) {
        return;
    }
    const CameraPropertiesStateWise& entry = cameraProperties[index];
    engine::Vector3 centre;
    if (!Centre(entry.targets, centre)) {
        return;
    }
    engine::Transform& moved = camera->transform();
    const engine::Vector3 goal = centre + entry.offset;
    moved.setPosition(engine::Vector3::smoothDamp(moved.position(), goal, velocity, smoothTime,
                                                  engine::Time::delta()));
}

bool MtCameraSys::Centre(const std::vector<engine::Ref<engine::Transform>>& targets,
                         engine::Vector3& centre) {
    const engine::Transform* first = nullptr;
    for (const engine::Ref<engine::Transform>& target : targets) {
        if (target) {
            first = target.get();
            break;
        }
    }
    if (first == nullptr) {
        return false;
    }
    // The list length is tested, not the live count; one live target among several yields the same
    // point through a zero-size box.
    if (targets.size() == 1) {
        centre = first->position();
        return true;
    }
    // Seeding the box with a live target keeps the world origin out of it. Targets at x 0, 2 and
    // 10 give centre 5, not their average 4.
    engine::Bounds box{first->position(), engine::Vector3::zero()};
    // The test comes before the decrement, so the unsigned index still visits 0 and then stops.
    for (size_t i = targets.size(); i-- > 0;) {
        if (const engine::Transform* target = targets[i].get()) {
            box.encapsulate(target->position());
        }
    }
    centre = box.center;
    return true;
}
