#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "scene/models/SceneContext.h"

namespace engine {
class Label;
}

namespace scene {

// What the night guide adds to one built level, found in it so any town gets the same: the
// lit feedback (a chime and a rising "+1" for every house and pump socket), the night's
// progress, and every pay zone's look: its price floating over the pad, the fill disc, a
// turning icon of the reward and the close-up camera that shows the reveal.
class LevelGuideBuilder {
  public:
    explicit LevelGuideBuilder(SceneContext& context) : ctx_(context) {}

    void dressLevel(engine::SceneObject& level);

  private:
    void dressPayZones(engine::SceneObject& level);
    // A label on a screen canvas of its own that floats over `owner` (a world object).
    engine::Label& floatingLabel(engine::SceneObject& owner, std::string_view text, int fontSize,
                                 engine::Color color, float fadeSeconds);

    SceneContext& ctx_;
};

}  // namespace scene
