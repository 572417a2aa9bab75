#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

// The coin bar: stays on top of every screen and shows the coin total as plain digits.
// Whoever changes the total writes coinTxt (directly or through UiManager's text tween); the
// bar itself refreshes only when it becomes active.
class PersistentCanvas : public engine::Component {
  public:
    engine::Ref<engine::Label> coinTxt;
    // Its click listeners are the scene's; the retry check and the first drag touch run them
    // too.
    engine::Ref<engine::Button> btn;

    void onEnable() override;
};
