#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace scene {

// Shows a money pop-up's "+" label on screen over the rising coin, fading out over the
// pop-up's life. The label sits on a screen canvas of the pop-up's own (the UI draws only
// canvases), so each late frame step puts it over the coin's point as the main camera sees it.
class PopUpLabel : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Label> label;
    // World units above the coin where the text floats.
    engine::Vector3 offset{0.0f, 1.2f, 0.0f};
    // Seconds from full colour to gone; the pop-up's own animation ends it about then.
    float fadeSeconds = 1.0f;

    void onEnable() override { elapsed_ = 0.0f; }
    void onLateFrame() override;
    void onCopied(const engine::CopyMap& map) override {
        map.remap(rect);
        map.remap(label);
    }

  private:
    float elapsed_ = 0.0f;
};

}  // namespace scene
