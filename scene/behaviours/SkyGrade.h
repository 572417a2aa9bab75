#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

class TimeController;

namespace scene {

// The hour's look, written into RenderSettings after the clock has set its lights and flat
// ambient: that ambient becomes a hemisphere (a sky tint above, a warm bounce below), and the
// grade, glow strength and night sky follow the hour (warm morning, neutral noon, golden
// evening, blue night). The moon's place in the sky follows the moon light.
class SkyGrade : public engine::Component {
  public:
    struct Look {
        engine::Color tint;
        float saturation;
        float exposure;
        float bloom;                  // glow strength around emissive parts
        float night;                  // 0 day sky, 1 full stars and moon
        float shadow;                 // how dark a full shadow is
        engine::Color skyAmbient;     // multiplies the clock's ambient from above
        engine::Color groundAmbient;  // ... and from below
    };

    engine::Ref<TimeController> clock;
    engine::Ref<engine::Light> moonLight;

    // The look at `hour` (0 to 24), blended between the table's keys.
    static Look at(float hour);

    void onLateFrame() override;
};

}  // namespace scene
