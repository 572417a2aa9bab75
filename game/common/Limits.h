#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

// The six border markers of a level's playable box. Only the named coordinate of each
// marker's world position counts, read afresh at every use, so moving a marker at run time
// moves that border.
struct Limits {
    engine::Ref<engine::Transform> leftBorder;     // minimum x
    engine::Ref<engine::Transform> rightBorder;    // maximum x
    engine::Ref<engine::Transform> forwardBorder;  // maximum z
    engine::Ref<engine::Transform> backBorder;     // minimum z
    engine::Ref<engine::Transform> upBorder;       // maximum y
    engine::Ref<engine::Transform> downBorder;     // minimum y
};
