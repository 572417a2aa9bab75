#pragma once

#include "engine/core/Component.h"

// Switches the global time scale between slow motion and normal speed; a target for a
// toggle's or a button's listener list.
class SlowmoToggler : public engine::Component {
  public:
    static constexpr float kSlowmoScale = 0.25f;
    static constexpr float kNormalScale = 1.0f;

    void Slowmo(bool slowmo);
};
