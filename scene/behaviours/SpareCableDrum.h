#pragma once

#include "engine/core/Component.h"

namespace scene {

// A drum of spare cable in the town: every cable end resting below it (its PickPoint hands
// them out one at a time) gets a cable from the drum's "Anchor" child, laid out and shown from
// the start, so that a far socket can be reached from the drum instead of the transformer.
class SpareCableDrum : public engine::Component {
  public:
    void onStart() override;
};

}  // namespace scene
