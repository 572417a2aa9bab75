#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// A car driving a closed loop of waypoints. At a pump stop it waits, then drives on happy
// with its lights on if the pump is connected, angry if not; bumping into another car makes
// it angry. An `ignore` car skips all of that and only ever shows its happy part. The builder
// hands the car its happy and angry parts; a car built without them takes its children 2 and 3.
// They are shown, never hidden again.
class CarMovement : public engine::Component {
  public:
    bool ignore = false;
    engine::Ref<engine::SceneObject> angryPart;
    engine::Ref<engine::SceneObject> happyPart;

  private:
    friend class CarMovementTestAccess;

  public:
    // Waypoints, driven in order and looping.
    std::vector<engine::Ref<engine::Transform>> path;

  private:
    int nextPoint = 0;

  public:
    // World units per second.
    float speed = 10.0f;
    // Seconds a car stays at a pump stop.
    float waitingTime = 2.0f;
    bool isMoving = true;
    // Waiting at a pump stop.
    bool countStart = false;

  private:
    engine::Ref<engine::MeshRenderer> carMesh;

  public:
    // The car's material after a stop at a connected pump.
    std::shared_ptr<engine::Material> lightOn;

  private:
    // The pump of the current stop is not connected.
    bool isAngry = false;
    // Seconds waited so far at this stop.
    float time = 0.0f;

  public:
    // Within this distance (world units) a waypoint counts as reached.
    static constexpr float kReachDistance = 0.5f;
    static constexpr size_t kHappyChild = 2;
    static constexpr size_t kAngryChild = 3;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    void Drive();
    static void show(const engine::Ref<engine::SceneObject>& part);
    bool angryShown() const;
    // A path without waypoints is reported once; the car then stays still.
    bool reportedNoPath_ = false;
};
