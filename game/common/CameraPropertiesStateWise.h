#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// One camera state's view: the objects to keep in view and the camera's offset from their
// centre.
struct CameraPropertiesStateWise {
    std::string stateName;
    std::vector<engine::Ref<engine::Transform>> targets;
    engine::Vector3 offset;  // world units

    CameraPropertiesStateWise() = default;
    CameraPropertiesStateWise(std::vector<engine::Ref<engine::Transform>> targetList,
                              engine::Vector3 offsetValue);
};
