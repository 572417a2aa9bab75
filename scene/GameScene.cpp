/*
 * Builds the game scene by running the builders in a fixed order over one SceneContext, which
 * carries objects made by earlier builders to later ones.
 */
#include "scene/GameScene.h"

#include "engine/render/RenderSettings.h"
#include "game/common/MoveOverTime.h"
#include "scene/CharacterBuilder.h"
#include "scene/GuideBuilder.h"
#include "scene/LevelStarter.h"
#include "scene/SceneContext.h"
#include "scene/ScreensBuilder.h"
#include "scene/SkyBuilder.h"
#include "scene/StationBuilder.h"
#include "scene/TownBuilder.h"

namespace scene {

void GameScene::Build(engine::Scene& scene) {
    engine::RenderSettings::reset();
    scene.createObject("LevelStarter").addComponent<LevelStarter>();
    scene.createObject("MoveOverTime").addComponent<MoveOverTime>();
    SceneContext context(scene);
    SkyBuilder sky(context);
    sky.build();
    ScreensBuilder(context).build();
    CharacterBuilder(context).build();
    StationBuilder station(context);
    station.build();
    station.wire();
    TownBuilder(context).build();
    // Comes after CharacterBuilder because it reads the player from the context and clears the
    // lookAt set on the player camera.
    GuideBuilder(context).build();
    sky.wireClock();
}

}  // namespace scene
