/*
 * Takes over the target list by move and leaves stateName empty.
 */
#include "game/common/CameraPropertiesStateWise.h"

#include <utility>

CameraPropertiesStateWise::CameraPropertiesStateWise(
    std::vector<engine::Ref<engine::Transform>> targetList, engine::Vector3 offsetValue)
    : targets(std::move(targetList)), offset(offsetValue) {}
