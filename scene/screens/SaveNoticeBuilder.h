#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace scene {

class SaveNotice;

// Places a SaveNotice on a screen: the small "not being saved" strip at `noticeAnchor` +
// `noticePosition` and the one-time set-aside message low on the screen.
class SaveNoticeBuilder {
  public:
    static SaveNotice& build(engine::Scene& scene, engine::Transform& screen,
                             engine::Vector2 noticeAnchor, engine::Vector2 noticePosition);
};

}  // namespace scene
