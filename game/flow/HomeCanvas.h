#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

// The home screen: shows the level caption ("Level 07") and lifts its input-blocking cover a
// second after start, so a tap made while the scene settles does not reach the buttons.
class HomeCanvas : public engine::Component {
  public:
    static constexpr float kUnblockDelaySeconds = 1.0f;

    engine::Ref<engine::Label> levelTxt;
    engine::Ref<engine::SceneObject> blockingImg;

    void onStart() override;
};
