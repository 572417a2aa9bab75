#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace scene {

// Teaches what a level brings for the first time: a moment into the level's first night the
// guide's notice says it, once (the store keeps the level it was said on, so a reload or a
// second night does not say it again).
class LessonNotice : public engine::Component {
  public:
    static constexpr std::string_view kSaidKey = "LessonSaid";
    // Seconds into the night: after the guide's own nightfall notices.
    static constexpr float kDelaySeconds = 1.5f;

    std::string lesson;
    int level = 0;

    void onFrame() override;
    bool said() const;

  private:
    float nightSeconds_ = 0.0f;
};

}  // namespace scene
