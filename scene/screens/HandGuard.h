#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace scene {

// Keeps the tutorial's pointing hand off the numbers: on a frame where the hand, placed at the
// finger, would cover a shown label with a digit in it (a price, a level, the coins, a battery
// gauge, a pay zone's price over the town), it is hidden for that frame. Runs after the hand's own
// frame step (created after it on the same object), which places and shows it.
class HandGuard : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> hand;
    // The screens whose labels stay readable; their labels, and every pay zone's price, are
    // gathered before the first frame.
    std::vector<engine::Ref<engine::Transform>> screens;

    void onStart() override;
    void onFrame() override;

    // Whether `hand`, where it is now, covers one of the gathered digit labels.
    bool coversDigits() const;

  private:
    std::vector<engine::Ref<engine::Label>> labels_;
};

}  // namespace scene
