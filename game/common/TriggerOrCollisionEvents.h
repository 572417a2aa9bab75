#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/common/AllTags.h"
#include "game/common/ColliderEvents.h"

// Forwards the trigger entries, trigger exits and collision entries of objects carrying one
// tag to listener lists, so a scene can react to contacts without code. Collision stays and
// trigger stays are not relayed.
class TriggerOrCollisionEvents : public engine::Component {
  public:
    // Scene configuration. Read at every contact, so a change takes effect at the next one.
    AllTags allTags = AllTags::None;
    ColliderEvents::Collider trigEnter;
    ColliderEvents::Collision colEnter;
    ColliderEvents::Collider trigExit;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    std::string_view CurrentString() const;
    bool carriesTag(const engine::SceneObject& object) const;
    void WhenTrigEnter(engine::Collider& col);
    void WhenTrigExit(engine::Collider& col);
    void WhenColEnter(const engine::Collision& collision);
};
