#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/common/CameraPropertiesStateWise.h"
#include "game/common/CameraState.h"

// Moves a camera smoothly so that it keeps a group of targets in view from a fixed offset,
// one target list and offset per camera state. It follows only in the splash, play and
// closed states of the game; a pause keeps the smoothing velocity, so motion resumes with it.
class MtCameraSys : public engine::Component {
  public:
    // Scene configuration: entry k is used for the state of value k.
    std::vector<CameraPropertiesStateWise> cameraProperties;
    CameraState stateOfCamera = CameraState::NormalCamera;
    engine::Ref<engine::Camera> willMoveThis;
    float smoothTime = 0.5f;   // seconds, roughly the time to reach the goal
    engine::Vector3 velocity;  // units/s, carried from one late frame step to the next

    void onLateFrame() override;

    // The same move as each late frame step makes; nothing calls it.
    void Move();

  private:
    bool CanFollow() const;
    void CameraStateMove(CameraState state);
    // The centre of the box around the live targets; false when there is none.
    static bool Centre(const std::vector<engine::Ref<engine::Transform>>& targets,
                       engine::Vector3& centre);
};
