#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

// A level's sky and ambient light, shared by every level that refers to it (hold it by
// std::shared_ptr).
class EnvironmentRenderSettings {
  public:
    // Asset menu entry and default file name of the editor's asset creation.
    static constexpr std::string_view kMenuName = "Environment Settings";
    static constexpr std::string_view kDefaultFileName = "EnvSetting_01";

    std::shared_ptr<engine::Material> skyBox;
    engine::RenderSettings::AmbientMode ambianceMode = engine::RenderSettings::AmbientMode::Skybox;
    engine::Color ambianceColor = engine::RenderSettings::kDefaultAmbientLight;  // HDR allowed

    // Applies sky and ambient light; without a sky material the scene's look stays as it is.
    void SetMats() const;
};
