#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"

namespace engine {

// Sits on the main camera and, in every late frame step, hands it to the active, enabled
// virtual camera with the highest priority (ties: the one activated or re-prioritised last).
// A change of camera blends from wherever the camera is at that moment to the new one's live
// pose over blendTime seconds (0: a cut). On the frame of the change the camera is still at
// the old pose; it arrives blendTime later. The first camera ever taken, or one taken after a
// time without any, is a cut. Without any virtual camera the camera is left alone.
class CameraBrain : public Component {
  public:
    float blendTime = 0.5f;
    Ease blendEase = Ease::InOutQuad;
    // Blend in real time, so a paused game still finishes a blend.
    bool ignoreTimeScale = false;

    VirtualCamera* activeCamera() const { return active_.get(); }
    bool isBlending() const { return blending_; }

    void onEnable() override;
    void onLateFrame() override;

  private:
    VirtualCamera* pickBest() const;
    VirtualCamera::Pose currentPose() const;
    void apply(const VirtualCamera::Pose& pose);

    Ref<VirtualCamera> active_;
    VirtualCamera::Pose from_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
};

}  // namespace engine
