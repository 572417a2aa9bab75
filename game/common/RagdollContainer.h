#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Switches a character between its animated body and its physical (ragdoll) bodies, and
// flings the ragdoll up and back when it turns on.
class RagdollContainer : public engine::Component {
  public:
    // Scene configuration: body i is paired with collider i.
    std::vector<engine::Ref<engine::Rigidbody>> parts;
    std::vector<engine::Ref<engine::Collider>> colliderParts;
    bool ragDollStatus = false;

    bool ActivateRagDoll() const { return ragDollStatus; }
    // Applies the value even when it did not change, so a second "on" flings again.
    void SetActivateRagDoll(bool value);

  private:
    void DoRagDoll();
};
