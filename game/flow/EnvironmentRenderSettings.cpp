/*
 * Copies one settings object's sky, ambient mode and ambient colour together into the global
 * render settings.
 */
#include "game/flow/EnvironmentRenderSettings.h"

void EnvironmentRenderSettings::SetMats() const {
    if (!skyBox) {
        return;
    }
    engine::RenderSettings::setSkybox(skyBox);
    engine::RenderSettings::ambientMode = ambianceMode;
    engine::RenderSettings::ambientLight = ambianceColor;
}
