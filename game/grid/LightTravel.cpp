/*
 * Steps a dot from waypoint to waypoint while it is allowed to run, and otherwise switches its
 * glow off. Position and waypoint index are kept through the pause, so the dot resumes where it
 * stopped. Without a clock, a dot that is not a pump dot counts as being in the night.
 */
#include "game/grid/LightTravel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "game/station/TimeController.h"

void LightTravel::onFrame() {
    const TimeController* clock = TimeController::Instance.get();
    if (isPump || (clock != nullptr && clock->IsDay())) {
        MoveLights();
        return;
    }
    if (engine::SceneObject* glow = Glow.get()) {
        glow->setActive(false);
    }
}

void LightTravel::MoveLights() {
    // Comes before the path check, so a dot without waypoints still glows.
    if (engine::SceneObject* glow = Glow.get(); glow != nullptr && !glow->activeInHierarchy()) {
        glow->setActive(true);
    }
    if (waypoints.empty()) {
        if (!reportedNoPath_) {
            engine::Log::info("LightTravel: " + sceneObject().name() +
                              " has no waypoints and stays where it is");
            reportedNoPath_ = true;
        }
        return;
    }
    // This closes the loop: with four waypoints the index reaches 4 after the last, and the dot
    // jumps to the first instead of travelling back.
    if (wayPointCount < 0 || static_cast<size_t>(wayPointCount) >= waypoints.size()) {
        if (const engine::Transform* first = waypoints[0].get()) {
            transform().setPosition(first->position());
        }
        wayPointCount = 0;
        return;
    }
    const engine::Transform* aim = waypoints[static_cast<size_t>(wayPointCount)].get();
    // A missing waypoint is skipped at the cost of one frame.
    if (aim == nullptr) {
        wayPointCount += 1;
        return;
    }
    const engine::Vector3 p = transform().position();
    if (engine::Vector3::distance(p, aim->position()) > kReachDistance) {
        transform().setPosition(
            engine::Vector3::moveTowards(p, aim->position(), speed * engine::Time::delta()));
        return;
    }
    wayPointCount += 1;
}

void LightTravel::onCopied(const engine::CopyMap& map) {
    for (auto& point : waypoints) {
        map.remap(point);
    }
    map.remap(Glow);
}
