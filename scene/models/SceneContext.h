#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scene/models/Palette.h"
#include "scene/models/SoundBank.h"
#include "scene/tuning/Tuning.h"

class AudioManager;
class PlayerController;
class PlayerJoystick;
class RopManager;
class TutorialSteps;
class UiManager;
class UnlockManager;
class WireHandle;

namespace scene {

// What the area builders hand each other while one scene is built: the shared assets and the
// objects one area makes and another wires to. Lives only for the build.
struct SceneContext {
    explicit SceneContext(engine::Scene& target) : scene(target) {}

    engine::Scene& scene;
    Palette palette;
    SoundBank sounds;

    // Lights, sky and cameras.
    engine::Camera* mainCamera = nullptr;
    engine::VirtualCamera* dayCam = nullptr;
    engine::VirtualCamera* playerCam = nullptr;
    engine::VirtualCamera* zoomCam = nullptr;

    // Screens.
    UiManager* ui = nullptr;
    AudioManager* audio = nullptr;
    TutorialSteps* tutorial = nullptr;
    PlayerJoystick* joystick = nullptr;
    engine::Transform* playScreen = nullptr;
    engine::SceneObject* upgradePanel = nullptr;  // shown by day only
    engine::Image* dayBar = nullptr;
    engine::SceneObject* dayBarRoot = nullptr;
    engine::Label* incomeLabel = nullptr;
    engine::Label* voltageLabel = nullptr;
    engine::Button* unlockButton = nullptr;
    engine::Button* batteryButton = nullptr;
    engine::Button* incomeButton = nullptr;
    engine::Button* mergeButton = nullptr;
    engine::SceneObject* mergeRoot = nullptr;
    // Value and price labels of the three upgrade buttons, in button order.
    engine::Label* upgradeValue[3] = {};
    engine::Label* upgradeNext[3] = {};
    engine::Label* upgradePrice[3] = {};
    engine::Label* mergePrice = nullptr;
    // The town's code on the home and win screens, filled in once the town is built.
    std::vector<engine::Label*> townCodeLabels;
    // The play screen's battery gauges, one per station battery, in battery order.
    engine::Label* batteryPercent[tuning::kBatteryCount] = {};
    engine::Image* batteryFill[tuning::kBatteryCount] = {};

    // Station and grid.
    UnlockManager* station = nullptr;
    RopManager* ropes = nullptr;
    engine::SceneObject* player = nullptr;
    PlayerController* playerController = nullptr;
    WireHandle* wireHandle = nullptr;
    engine::SceneObject* moneyPopup = nullptr;
    engine::Transform* moneyParent = nullptr;
    engine::ParticleSystem* plugBurst = nullptr;
    engine::Transform* transformer = nullptr;
    std::vector<engine::Transform*> stationTargets;  // what the day camera keeps in view
    // The corners of the town in play, which the home and day camera keep in view too.
    std::vector<engine::Vector3> townCorners;
};

}  // namespace scene
