#pragma once

#include <vector>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/grid/Battery.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"

// Scene pieces shared by the cable tests: a cable template, the rope manager, a character
// that walks into triggers by real physics contacts, and trigger volumes.
namespace gridtest {

struct Character {
    engine::SceneObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    WireHandle* hand = nullptr;
    engine::Transform* handPoint = nullptr;
};

// The template is left inactive, as a scene keeps it, so it never steps a rope of its own.
engine::SceneObject& makeCableTemplate(engine::Scene& s);

RopManager& makeRopManager(engine::Scene& s, engine::SceneObject& cableTemplate,
                           std::vector<int> housePerLevel = {2, 5},
                           std::vector<int> lengths = {15, 20, 25});

// A character: a dynamic body (without gravity unless asked), a solid sphere, the tag
// "Player", a WireHandle with a hand point one unit up.
Character makeCharacter(engine::Scene& s, engine::Vector3 at, bool gravity = false);

// A static trigger sphere at `at`.
engine::SceneObject& makeTrigger(engine::Scene& s, const char* name, engine::Vector3 at,
                                 float radius = 1.0f);

// A cable end object under `parent` at a world position.
RopEnd& makeEnd(engine::Scene& s, engine::Transform* parent, engine::Vector3 at);

// A two-triangle mesh with one blend shape, for battery fills and growing pipes.
std::shared_ptr<engine::Mesh> makeShapeMesh();

// A charged battery tagged "Btry": a trigger sphere, a cable end among its children and an
// anchor beside it, a label, a fill bar, five looks and two fill meshes.
struct BatteryParts {
    Battery* battery = nullptr;
    RopEnd* end = nullptr;
    engine::Label* label = nullptr;
    engine::Image* fill = nullptr;
    std::vector<engine::SceneObject*> looks;
    std::vector<engine::SkinnedMeshRenderer*> meshes;
};
BatteryParts makeBattery(engine::Scene& s, engine::Vector3 at, float charge);

// The day and night clock from `startHour` (sunrise 6:00, sunset 18:00).
TimeController& makeClock(engine::Scene& s, float startHour);

// A house socket (trigger at `at`) with a plug point, a hidden cover, a house mesh whose
// slots 1 and 3 are windows (slots 0 and 2 are walls), lamps on `lamp` if given, and two
// hidden glows.
struct HouseParts {
    Holder* holder = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::SceneObject* cover = nullptr;
    std::vector<engine::SceneObject*> glows;
    std::shared_ptr<engine::Material> wall;
    std::shared_ptr<engine::Material> dark;
    std::shared_ptr<engine::Material> lit;
};
HouseParts makeHouse(engine::Scene& s, engine::Vector3 at,
                     std::shared_ptr<engine::Material> lamp = nullptr);

// A pump socket (trigger at `at`) with a plug point and three pump lights.
struct PumpParts {
    HolderPump* pump = nullptr;
    std::vector<engine::SceneObject*> lights;
};
PumpParts makePump(engine::Scene& s, engine::Vector3 at);

// The plug-in burst template, hidden as a scene keeps it.
engine::ParticleSystem& makeBurst(engine::Scene& s);

// Steps until at least two physics steps ran (three 60 Hz frames give two 0.02 s steps).
void settle(testsupport::GameRig& rig);

// Puts the character into a trigger at `at` and takes it out again to `away`, each through
// physics steps, so one enter call reaches the trigger.
void visit(testsupport::GameRig& rig, Character& c, engine::Vector3 at,
           engine::Vector3 away = {0.0f, 1.0f, 40.0f});

}  // namespace gridtest
