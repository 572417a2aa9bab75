#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "game/grid/RopEnd.h"

// A spot holding spare cable ends among its children. The character, entering its trigger
// with an empty hand, takes the first one; the next visit takes the next.
class PickPoint : public engine::Component {
  public:
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

    // Looks for the next end waiting here: the first active one on this object or below.
    void CheckForRopInChild();

  private:
    engine::Ref<RopEnd> rop;
};
