/*
 * Sets up the sky, fog, cameras, lights, day and night clock and sun disc, mostly from tuning
 * constants and the palette. build() leaves the cameras in the shared context and the clock in
 * clock_. wireClock() is a separate second step that hands the clock its day bar and upgrade
 * panel, so it needs build() to have run and those context fields to be filled.
 */
#include "scene/SkyBuilder.h"

#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/station/SunMovement.h"
#include "game/station/TimeController.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/Props.h"
#include "scene/SkyGrade.h"
#include "scene/Tuning.h"
#include "scene/WindowPools.h"

namespace scene {

namespace {

using engine::Vector3;

// The camera belongs to the scene object made here; callers keep its address in the context and
// may set a follow offset afterwards.
engine::VirtualCamera& virtualCamera(engine::Scene& scene, const char* name, Vector3 position,
                                     Vector3 euler, int priority, float fieldOfView) {
    engine::SceneObject& object = scene.createObject(name);
    object.transform().setPosition(position);
    object.transform().setEulerAngles(euler);
    auto& cam = object.addComponent<engine::VirtualCamera>();
    cam.setPriority(priority);
    cam.fieldOfView = fieldOfView;
    return cam;
}

}  // namespace

void SkyBuilder::build() {
    engine::RenderSettings::setSkybox(ctx_.palette.sky);
    engine::RenderSettings::ambientMode = engine::RenderSettings::AmbientMode::Flat;
    // The clock is given the same colour as its day ambient, so the scene starts out in agreement
    // with it.
    engine::RenderSettings::ambientLight = tuning::kDayAmbient;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::RenderSettings::FogMode::Linear;
    // Linear fog leaves things clear up to the start distance and hides them fully at the end
    // distance.
    engine::RenderSettings::fogStartDistance = tuning::kFogStart;
    engine::RenderSettings::fogEndDistance = tuning::kFogEnd;
    // The day overview reaches past the town; the map covers what the camera sees up to here.
    engine::RenderSettings::shadowDistance = 220.0f;
    // The main camera's background and the clock's colorStart use this colour too, so a change
    // here has to be made in all three places to keep them matching.
    engine::RenderSettings::fogColor = tuning::kSkyMorning;
    buildCameras();
    buildLights();
    buildSunDisc();
}

void SkyBuilder::buildCameras() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& main = s.createObject("Main Camera");
    main.setTag("MainCamera");
    // Position, pitch and field of view repeat those given to DayCam below, whose priority of 10
    // is above the other cameras' 0, so the real camera starts out in the overview's pose.
    main.transform().setPosition({0, 41, 0});
    main.transform().setEulerAngles({tuning::kDayCamPitch, 0, 0});
    ctx_.mainCamera = &main.addComponent<engine::Camera>();
    ctx_.mainCamera->fieldOfView = tuning::kDayCamFieldOfView;
    // Lies beyond the shadow distance of 220, so things between the two can be drawn without
    // shadows.
    ctx_.mainCamera->farClip = 400.0f;
    ctx_.mainCamera->background = tuning::kSkyMorning;
    auto& brain = main.addComponent<engine::CameraBrain>();
    brain.blendTime = tuning::kCameraBlendTime;

    // The day overview looks along the station toward the batteries, the town and the sky
    // beyond; the level's camera rig places it.
    ctx_.dayCam = &virtualCamera(s, "DayCam", {0, 41, 0}, {tuning::kDayCamPitch, 0, 0}, 10,
                                 tuning::kDayCamFieldOfView);
    // The night camera rides behind and above the character; its offset is in world axes, so
    // the joystick's "up" is always the world's +z.
    ctx_.playerCam =
        &virtualCamera(s, "PlayerCam", {0, 20, 70}, {50, 0, 0}, 0, tuning::kCloseCamFieldOfView);
    ctx_.playerCam->followOffset = tuning::kNightCamOffset;
    ctx_.zoomCam =
        &virtualCamera(s, "ZoomIn", {0, 12, 30}, {45, 0, 0}, 0, tuning::kCloseCamFieldOfView);
    // Nine up and nine back make a 45 degree line down to the followed point, which matches the 45
    // degree pitch above. Changing one without the other moves that point off the middle of the
    // view.
    ctx_.zoomCam->followOffset = {0, 9, -9};
}

void SkyBuilder::buildLights() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& sun = s.createObject("Sun Light");
    auto& sunLight = sun.addComponent<engine::Light>();
    sunLight.type = engine::Light::Type::Directional;
    sunLight.color = tuning::kSunColor;
    sunLight.shadows = engine::Light::Shadows::Soft;
    engine::SceneObject& sun2 = s.createObject("Sun Light 2");
    sun2.transform().setEulerAngles({60, -30, 0});
    auto& sunLight2 = sun2.addComponent<engine::Light>();
    sunLight2.type = engine::Light::Type::Directional;
    sunLight2.color = tuning::kSun2Color;
    // Zero is the starting value for this light and the moon; the clock is handed both lights
    // below, along with their maximum intensities.
    sunLight2.intensity = 0.0f;
    engine::SceneObject& moon = s.createObject("Moon Light");
    moon.transform().setEulerAngles({55, 150, 0});
    auto& moonLight = moon.addComponent<engine::Light>();
    moonLight.type = engine::Light::Type::Directional;
    moonLight.color = tuning::kMoonColor;
    moonLight.intensity = 0.0f;
    // By night the moon casts the shadows; the renderer takes whichever light is stronger.
    moonLight.shadows = engine::Light::Shadows::Soft;

    engine::SceneObject& clockObject = s.createObject("DayNightClock");
    // Kept in a member because wireClock() needs it after this method has returned.
    clock_ = &clockObject.addComponent<TimeController>();
    TimeController& clock = *clock_;
    clock.startHour = tuning::kStartHour;
    clock.sunriseHour = tuning::kSunriseHour;
    clock.sunsetHour = tuning::kSunsetHour;
    clock.timeMultiplier = TimeController::kSpeed;
    clock.sunLight = &sunLight;
    clock.sunLight2 = &sunLight2;
    clock.moonLight = &moonLight;
    clock.maxSunLihtIntensity = tuning::kSunIntensity;
    clock.maxSun2LihtIntensity = tuning::kSun2Intensity;
    clock.maxMoonLightIntensity = tuning::kMoonIntensity;
    clock.dayAmbientLight = tuning::kDayAmbient;
    clock.nightAmbientLight = tuning::kNightAmbient;
    // Full daylight once the sun stands a quarter up; dark a little after it sets.
    clock.lightChangeCurve = engine::Curve::easeInOut(-0.15f, 0.0f, 0.35f, 1.0f);
    clock.colorStart = tuning::kSkyMorning;
    clock.colorEnd = tuning::kSkyEvening;

    // Shares the clock's object and holds the same moon light as the clock, so a change to how
    // either uses that light has to consider both.
    auto& grade = clockObject.addComponent<SkyGrade>();
    grade.clock = clock_;
    grade.moonLight = &moonLight;
    clockObject.addComponent<WindowPools>().litWindow = ctx_.palette.windowLit;
}

void SkyBuilder::buildSunDisc() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& rig = s.createObject("SunRig");
    // Far along +z, where the day camera faces with its yaw of 0. From that camera's starting
    // point the rig is about 192 away, inside the far clip of 400.
    rig.transform().setPosition({24, 30, 190});
    engine::SceneObject& disc =
        Props::mesh(s, "SunDisc", &rig.transform(),
                    Pellux::VolumetricLight::Helpers::MeshBuilder::Sphere(5.0f, 10),
                    ctx_.palette.sun, {0, 0, 0});
    // Parented to the disc, so whatever moves the disc carries the halo along.
    Props::mesh(s, "SunHalo", &disc.transform(),
                Pellux::VolumetricLight::Helpers::MeshBuilder::Sphere(7.5f, 10),
                ctx_.palette.sunHalo, {0, 0, 1.5f});
    // Sits beside the disc under the rig, not on it, so moving the disc leaves the mover's own
    // object in place. It gets the same two palette entries the meshes were built with.
    auto& mover = s.createObject("SunMover", &rig.transform()).addComponent<SunMovement>();
    mover.Sun = &disc;
    mover.SunMat = ctx_.palette.sun;
    mover.SunMat1 = ctx_.palette.sunHalo;
    mover.SunColorBright = tuning::kSunBright;
    mover.SunColor1Bright = tuning::kSunHaloBright;
    mover.SunColorDark = tuning::kSunDark;
    mover.SunColor1Dark = tuning::kSunHaloDark;
}

// clock_ is used without a check, so build() must come first. The context is read once, and a
// field filled after this call does not reach the clock.
void SkyBuilder::wireClock() {
    clock_->prograssBar = ctx_.dayBar;
    clock_->prograssBarBG = ctx_.dayBarRoot;
    clock_->UpgradeBtn = ctx_.upgradePanel;
}

}  // namespace scene
