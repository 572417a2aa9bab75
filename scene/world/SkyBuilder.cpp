#include "scene/world/SkyBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/render/Mesh.h"

#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/station/SunMovement.h"
#include "game/station/TimeController.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/behaviours/SkyGrade.h"
#include "scene/behaviours/WindowPools.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Vector3;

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

// The sun disc's radius in its rig, and how far its halo reaches, in disc radii.
constexpr float kSunRadius = 5.0f;
// Rings and segments of the sun's ball: it is one flat colour under its halo, which hides
// the outline's corners, so only the outline counts.
constexpr int kSunDetail = 12;
constexpr float kSunHaloReach = 3.4f;
// How far beyond the town's far corners (which stand inside its last houses) the disc stands.
constexpr float kSunBeyondTown = 12.0f;

// The halo's falloff: rings at these shares of the way from its inner to its outer edge, with
// these alphas. Steep near the disc and long in the tail, as light spreads in haze.
struct GlowRing {
    float at;
    float alpha;
};
constexpr GlowRing kGlowRings[] = {{0.0f, 1.0f}, {0.3f, 0.4f}, {0.65f, 0.12f}, {1.0f, 0.0f}};

// A flat disc across the view (facing -z), whole out to `inner` and fading to nothing at
// `outer` through its vertices' alpha: a soft glow that takes its colour from its material.
// Both windings, so it shows from either side.
std::shared_ptr<engine::Mesh> makeGlowDisc(float inner, float outer, int sides) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "GlowDisc";
    mesh->positions.push_back(Vector3::zero());
    mesh->colors.push_back(engine::Color::white());
    for (const GlowRing& ring : kGlowRings) {
        const float radius = inner + (outer - inner) * ring.at;
        for (int i = 0; i < sides; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(sides);
            mesh->positions.push_back({std::cos(a) * radius, std::sin(a) * radius, 0.0f});
            mesh->colors.push_back({1.0f, 1.0f, 1.0f, ring.alpha});
        }
    }
    mesh->normals.assign(mesh->positions.size(), Vector3{0, 0, -1});
    engine::SubMesh faces;
    const auto triangle = [&faces](uint32_t a, uint32_t b, uint32_t c) {
        faces.indices.insert(faces.indices.end(), {a, b, c, a, c, b});
    };
    const auto n = static_cast<uint32_t>(sides);
    for (uint32_t i = 0; i < n; ++i) {
        triangle(0, 1 + i, 1 + (i + 1) % n);
    }
    // Each band joins a ring (first vertex `from`) to the next one out.
    const auto rings = static_cast<uint32_t>(std::size(kGlowRings));
    for (uint32_t band = 0; band + 1 < rings; ++band) {
        const uint32_t from = 1 + band * n;
        const uint32_t to = from + n;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t next = (i + 1) % n;
            triangle(from + i, to + i, to + next);
            triangle(from + i, to + next, from + next);
        }
    }
    mesh->subMeshes.push_back(std::move(faces));
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace

void SkyBuilder::build() {
    engine::RenderSettings::setSkybox(ctx_.palette.sky);
    engine::RenderSettings::ambientMode = engine::RenderSettings::AmbientMode::Flat;
    engine::RenderSettings::ambientLight = tuning::kDayAmbient;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::RenderSettings::FogMode::Linear;
    engine::RenderSettings::fogStartDistance = tuning::kFogStart;
    engine::RenderSettings::fogEndDistance = tuning::kFogEnd;
    // The day overview reaches past the town; the map covers what the camera sees up to here.
    engine::RenderSettings::shadowDistance = 220.0f;
    engine::RenderSettings::fogColor = tuning::kSkyMorning;
    buildCameras();
    buildLights();
    buildSunDisc();
}

void SkyBuilder::buildCameras() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& main = s.createObject("Main Camera");
    main.setTag("MainCamera");
    main.transform().setPosition({0, 41, 0});
    main.transform().setEulerAngles({tuning::kDayCamPitch, 0, 0});
    ctx_.mainCamera = &main.addComponent<engine::Camera>();
    ctx_.mainCamera->fieldOfView = tuning::kDayCamFieldOfView;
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

    auto& grade = clockObject.addComponent<SkyGrade>();
    grade.clock = clock_;
    grade.moonLight = &moonLight;
    clockObject.addComponent<WindowPools>().litWindow = ctx_.palette.windowLit;
}

void SkyBuilder::buildSunDisc() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& rig = s.createObject("SunRig");
    sunRig_ = &rig.transform();
    placeSun();
    engine::SceneObject& disc = Props::mesh(
        s, "SunDisc", &rig.transform(),
        Pellux::VolumetricLight::Helpers::MeshBuilder::SharedSphere(kSunRadius, kSunDetail),
        ctx_.palette.sun, {0, 0, 0});
    Props::mesh(s, "SunHalo", &disc.transform(),
                makeGlowDisc(kSunRadius * 0.9f, kSunRadius * kSunHaloReach, 32),
                ctx_.palette.sunHalo, {0, 0, 1.5f});
    auto& mover = s.createObject("SunMover", &rig.transform()).addComponent<SunMovement>();
    mover.Sun = &disc;
    mover.SunMat = ctx_.palette.sun;
    mover.SunMat1 = ctx_.palette.sunHalo;
    mover.SunColorBright = tuning::kSunBright;
    mover.SunColor1Bright = tuning::kSunHaloBright;
    mover.SunColorDark = tuning::kSunDark;
    mover.SunColor1Dark = tuning::kSunHaloDark;
}

void SkyBuilder::placeSun() {
    // The sun's path, seen from the day camera, as a rig drawn in nearer and scaled down by the
    // same share: it looks the same from there but stands short of the fog, which would pale it.
    // Never short of the town's far edge, though: the disc is drawn over whatever stands
    // behind it, and a large town's far houses would stand behind a disc among them.
    const Vector3 path = tuning::kSunRigAt - tuning::kSunSeenFrom;
    float farZ = tuning::kSunSeenFrom.z;
    for (const Vector3& corner : ctx_.townCorners) {
        farZ = std::max(farZ, corner.z);
    }
    const float share =
        std::max(tuning::kSunRigScale, (farZ + kSunBeyondTown - tuning::kSunSeenFrom.z) / path.z);
    sunRig_->setPosition(tuning::kSunSeenFrom + path * share);
    sunRig_->setLocalScale(Vector3::one() * share);
}

void SkyBuilder::wireClock() {
    placeSun();
    clock_->prograssBar = ctx_.dayBar;
    clock_->prograssBarBG = ctx_.dayBarRoot;
    clock_->UpgradeBtn = ctx_.upgradePanel;
}

}  // namespace scene
