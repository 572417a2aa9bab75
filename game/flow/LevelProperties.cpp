/*
 * Both methods apply the level's lighting on request, and do nothing without a settings object.
 */
#include "game/flow/LevelProperties.h"

void LevelProperties::SetLevelSettings() {
    if (environmentRenderSettings) {
        environmentRenderSettings->SetMats();
    }
}

void LevelProperties::SetRenderSettings() {
    if (environmentRenderSettings) {
        environmentRenderSettings->SetMats();
    }
}
