#pragma once

#include <vector>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"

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

// Steps until at least two physics steps ran (three 60 Hz frames give two 0.02 s steps).
void settle(testsupport::GameRig& rig);

// Puts the character into a trigger at `at` and takes it out again to `away`, each through
// physics steps, so one enter call reaches the trigger.
void visit(testsupport::GameRig& rig, Character& c, engine::Vector3 at,
           engine::Vector3 away = {0.0f, 1.0f, 40.0f});

}  // namespace gridtest
