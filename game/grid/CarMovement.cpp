/*
 * Drives a car around its waypoint loop and picks which mood part it shows. The trigger callbacks
 * show the angry part themselves when cars touch, but for a pump stop they only set flags. onFrame
 * acts on those flags: isMoving lets Drive run, countStart runs the wait, and isAngry, fixed on
 * arrival, decides how the wait ends.
 */
#include "game/grid/CarMovement.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/grid/HolderPump.h"

void CarMovement::onStart() {
    // A modelled car is one mesh with the faces as its only children: their order says
    // nothing, so the builder names them; the child order is for cars built without them.
    const engine::Transform& self = transform();
    // Child index 2 needs at least three children and index 3 at least four. With fewer, the part
    // stays unset and show() skips it.
    if (!happyPart && self.childCount() > kHappyChild) {
        happyPart = &self.child(kHappyChild).sceneObject();
    }
    if (!angryPart && self.childCount() > kAngryChild) {
        angryPart = &self.child(kAngryChild).sceneObject();
    }
    carMesh = sceneObject().component<engine::MeshRenderer>();
}

void CarMovement::show(const engine::Ref<engine::SceneObject>& part) {
    if (engine::SceneObject* object = part.get();
        object != nullptr && !object->activeInHierarchy()) {
        object->setActive(true);
    }
}

bool CarMovement::angryShown() const {
    const engine::SceneObject* angry = angryPart.get();
    return angry != nullptr && angry->activeInHierarchy();
}

void CarMovement::onFrame() {
    if (isMoving && !countStart) {
        Drive();
    }
    // This runs after the driving step, so the car still stands in the frame that ends its wait.
    // With waitingTime 2.0 and frames of 0.3 s, the seventh frame reaches 2.1; time returns to 0
    // for the next stop and the extra 0.1 is dropped.
    if (countStart) {
        time += engine::Time::delta();
        if (time >= waitingTime) {
            time = 0.0f;
            isMoving = true;
            countStart = false;
            if (isAngry) {
                show(angryPart);
            } else {
                show(happyPart);
                if (engine::MeshRenderer* mesh = carMesh.get()) {
                    mesh->setSharedMaterial(lightOn);
                }
            }
        }
    }
    if (ignore) {
        if (isMoving) {
            show(happyPart);
        }
        return;
    }
    // A pump stop never gets here, because it clears isMoving and sets countStart together and the
    // end of the wait flips both back.
    if (!isMoving && !countStart) {
        show(angryPart);
    }
}

void CarMovement::Drive() {
    if (path.empty()) {
        if (!reportedNoPath_) {
            engine::Log::info("CarMovement: " + sceneObject().name() +
                              " has no waypoints and stays where it is");
            reportedNoPath_ = true;
        }
        return;
    }
    if (nextPoint < 0 || static_cast<size_t>(nextPoint) >= path.size()) {
        nextPoint = 0;
    }
    const engine::Transform* aim = path[static_cast<size_t>(nextPoint)].get();
    if (aim != nullptr &&
        engine::Vector3::distance(transform().position(), aim->position()) < kReachDistance) {
        nextPoint += 1;
        // With four waypoints, reaching index 3 gives 4, which wraps to 0. The car skips this
        // frame's step and heads for the first waypoint on the next.
        if (static_cast<size_t>(nextPoint) >= path.size()) {
            nextPoint = 0;
            return;
        }
        aim = path[static_cast<size_t>(nextPoint)].get();
    }
    if (aim == nullptr) {
        return;
    }
    const engine::Vector3 target = aim->position();
    transform().setPosition(engine::Vector3::moveTowards(transform().position(), target,
                                                         speed * engine::Time::delta()));
    transform().lookAt(target);
}

void CarMovement::onTriggerEnter(engine::Collider& other) {
    if (ignore) {
        return;
    }
    engine::SceneObject& touched = other.sceneObject();
    if (touched.compareTag("pump")) {
        isMoving = false;
        countStart = true;
        // The stop sits beside its pump: the pump is found from the stop's parent down.
        const engine::Transform* parent = touched.transform().parent();
        const engine::SceneObject& from = parent != nullptr ? parent->sceneObject() : touched;
        const HolderPump* pump = from.componentInChildren<HolderPump>();
        // A stop without a pump counts as an unconnected one.
        isAngry = pump == nullptr || pump->isOpen;
        return;
    }
    if (touched.compareTag("car") && isMoving && !countStart && !angryShown()) {
        show(angryPart);
    }
}

void CarMovement::onTriggerStay(engine::Collider& other) {
    if (ignore) {
        return;
    }
    // Unlike the enter case, isMoving and countStart are not checked, so a car waiting at a pump
    // also turns angry while another one touches it.
    if (other.sceneObject().compareTag("car") && !angryShown()) {
        show(angryPart);
    }
}

// lightOn is left out because it is a shared material, not an object of the scene.
void CarMovement::onCopied(const engine::CopyMap& map) {
    map.remap(angryPart);
    map.remap(happyPart);
    for (auto& point : path) {
        map.remap(point);
    }
    map.remap(carMesh);
}
