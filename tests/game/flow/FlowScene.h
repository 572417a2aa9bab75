/*
 * Builds the shared scene in one pass: the screens and levels come first, then the UiManager that
 * is handed references to them. A test sets the configuration fields, passes build() to the rig's
 * loader inside a lambda, and afterwards works through `ui` and `levels`. The event handlers
 * registered here capture `this`, so a FlowScene must stay at the same address for as long as
 * those events can fire.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/flow/GameState.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"

// A small game scene for the flow tests: the flow manager, a level spawner with `levelCount`
// inactive levels, the coin bar with its button, the play screen with its text pop and one
// coin fly-in, the success screen and a loading cover. Counters live here, not in the scene,
// so they add up across reloads; the pointers are refreshed by every build.
struct FlowScene {
    // Configuration, read by every build.
    int levelCount = 3;
    bool waitToStart = false;
    GameState startState = GameState::Splash;
    float timer = 0.0f;
    float popSeconds = 0.5f;  // length of the text pop clip

    // Goes to 1 on the first load and to 2 after one reload, which is how a test can tell that a
    // requested reload really took place.
    int builds = 0;
    int splashCalls = 0;
    int beforePlayCalls = 0;
    int playCalls = 0;
    int winCalls = 0;
    int failCalls = 0;
    int buttonClicks = 0;
    int levelStartCalls = 0;

    // These point into the current scene and own nothing. They are null before the first build,
    // and a copy a test keeps across a reload refers to an object of the earlier scene.
    UiManager* ui = nullptr;
    LevelManager* levels = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Animation* pop = nullptr;
    engine::Label* popLabel = nullptr;
    SuccessCanvas* success = nullptr;
    engine::SceneObject* loading = nullptr;
    // Holds the levels in the same order as LevelManager::AllLevelPrefabs, so a stored level index
    // can be used directly on either list.
    std::vector<LevelProperties*> levelObjects;

    void build(engine::Scene& s) {
        ++builds;
        // build() runs again on every reload. The single pointers are simply overwritten, but
        // without this the list would grow and its first entries would still point at levels of
        // the scene before.
        levelObjects.clear();

        engine::SceneObject& barObject = s.createObject("CoinBar");
        auto& bar = barObject.addComponent<PersistentCanvas>();
        coinLabel =
            &s.createObject("CoinTxt", &barObject.transform()).addComponent<engine::Label>();
        auto& button =
            s.createObject("CoinBtn", &barObject.transform()).addComponent<engine::Button>();
        button.onClick.add([this] { ++buttonClicks; });
        bar.coinTxt = coinLabel;
        bar.btn = &button;

        engine::SceneObject& playObject = s.createObject("PlayArea");
        auto& playArea = playObject.addComponent<PlayCanvas>();
        engine::SceneObject& popObject = s.createObject("TxtPop", &playObject.transform());
        pop = &popObject.addComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>("pop", engine::WrapMode::Once);
        clip->length = popSeconds;
        pop->addClip(clip);
        // The label sits on a child of the animated object, the same layout as the captions in the
        // fly-in tests.
        popLabel = &s.createObject("Txt", &popObject.transform()).addComponent<engine::Label>();
        playArea.scaleTxtAnims.push_back(pop);
        engine::SceneObject& coinObject = s.createObject("CoinFly", &playObject.transform());
        auto& coinFly = coinObject.addComponent<engine::Animation>();
        auto coinClip = std::make_shared<engine::AnimationClip>("fly", engine::WrapMode::Once);
        coinClip->length = 1.0f;
        coinFly.addClip(coinClip);
        playArea.coinAnims.push_back(&coinFly);

        success = &s.createObject("Success").addComponent<SuccessCanvas>();
        loading = &s.createObject("Loading");

        engine::SceneObject& levelRoot = s.createObject("Levels");
        levels = &levelRoot.addComponent<LevelManager>();
        // A `levelCount` of 0 is allowed: the loop is skipped and both lists stay empty, which the
        // tests use for a game without levels.
        for (int i = 0; i < levelCount; ++i) {
            engine::SceneObject& level = s.createObject("Level" + std::to_string(i));
            auto& props = level.addComponent<LevelProperties>();
            // All levels add to one counter, so it tells how many level starts happened but not
            // which level started.
            props.initLevelStuff += [this] { ++levelStartCalls; };
            // Every level starts out inactive, so one found active later was switched on by the
            // spawner.
            level.setActive(false);
            levels->AllLevelPrefabs.push_back(&props);
            levelObjects.push_back(&props);
        }

        ui = &s.createObject("UiManager").addComponent<UiManager>();
        // The configuration is copied during the build, so changing a field such as `timer` after
        // loading has no effect until the next build.
        ui->WaitToStart = waitToStart;
        ui->stGame = startState;
        ui->timer = timer;
        ui->allCanvas.playArea = &playArea;
        ui->allCanvas.success = success;
        ui->allCanvas.persistent = &bar;
        ui->allCanvas.loading = loading;
        ui->splash.add([this] { ++splashCalls; });
        ui->beforePlay.add([this] { ++beforePlayCalls; });
        ui->play.add([this] { ++playCalls; });
        ui->win.add([this] { ++winCalls; });
        ui->fail.add([this] { ++failCalls; });
    }
};
