/*
 * Assembles the game scene: it resets the render settings, adds two behaviour objects, then runs
 * the builders in a fixed order over one shared SceneContext.
 */
#include "scene/GameScene.h"

#include "engine/render/RenderSettings.h"
#include "game/common/MoveOverTime.h"
#include "scene/behaviours/LevelStarter.h"
#include "scene/models/SceneContext.h"
#include "scene/screens/GuideBuilder.h"
#include "scene/screens/ScreensBuilder.h"
#include "scene/world/CharacterBuilder.h"
#include "scene/world/SkyBuilder.h"
#include "scene/world/StationBuilder.h"
#include "scene/world/TownBuilder.h"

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
    GuideBuilder(context).build();
    // Comes last because it reads the day bar and upgrade panel from the context, and uses the
    // clock that this same sky object made in build().
    sky.wireClock();
}

}  // namespace scene
