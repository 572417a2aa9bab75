#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ListenerList.h"
#include "game/flow/EnvironmentRenderSettings.h"
#include "game/flow/LevelParameters.h"

class MtCameraSys;
class LevelPassFail;

// The settings of one level object. Every field is set by the scene.
class LevelProperties : public engine::Component {
  public:
    bool includesTutorial = false;
    engine::Ref<MtCameraSys> cameraMain;
    engine::Ref<LevelPassFail> passFail;
    std::shared_ptr<LevelParameters> parameters;
    std::shared_ptr<EnvironmentRenderSettings> environmentRenderSettings;
    // Run when the level is spawned; level content adds to it.
    engine::CallbackChain initLevelStuff;

    void SetLevelSettings();

  private:
    void SetRenderSettings();
    // Hooks kept for level content that has none yet.
    void SetTutorialSteps() {}
    void SetParameters() {}
};
